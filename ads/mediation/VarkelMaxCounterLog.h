#pragma once
// The ad funnel counters: the first time in a run that each step of the ad life is reached
// ("00.Start_Init" ... "07_01.First_Inter_Show_Success") goes to the SDK as one counter with the
// whole seconds of game time since the start. Later occurrences in the run send nothing.
#include <map>
#include <string>

namespace jambry {

class VarkelMaxCounterLog {
public:
    static constexpr const char* kCounterType = "Max_LoadAd";

    inline static std::map<std::string, bool> dict;

    static void CounterLog(const std::string& parameterName);
    // A new run (tests).
    static void Reset() { dict.clear(); }
};

}  // namespace jambry
