#pragma once
// General-purpose stopwatches by key (saved, several at once).
#include "sdk/duration/VarkelDuration.h"

namespace jambry {

class DurationWatcher : public VarkelDuration, public DurationSingleton<DurationWatcher> {
public:
    DurationWatcher() : VarkelDuration("DurationWatcher", VarkelDurationMode::MultipleKey, true) {}
    static void StartWatch(const std::string& key) { GetInstance().Start(key); }
    static int StopWatch(const std::string& key) { return GetInstance().End(key); }
};

}  // namespace jambry
