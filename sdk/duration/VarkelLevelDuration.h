#pragma once
// The duration of the level being played (saved, one key at a time).
#include "sdk/duration/VarkelDuration.h"

namespace jambry {

class VarkelLevelDuration : public VarkelDuration, public DurationSingleton<VarkelLevelDuration> {
public:
    VarkelLevelDuration() : VarkelDuration("varkel_level_duration", VarkelDurationMode::SingleKey, true) {}
    static void StartLevel(const std::string& level) { GetInstance().Start(level); }
    static int EndLevel(const std::string& level) { return GetInstance().End(level); }
};

}  // namespace jambry
