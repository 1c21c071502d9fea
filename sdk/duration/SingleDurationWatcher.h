#pragma once
// A general-purpose stopwatch with one key at a time (not saved).
#include "sdk/duration/VarkelDuration.h"

namespace jambry {

class SingleDurationWatcher : public VarkelDuration, public DurationSingleton<SingleDurationWatcher> {
public:
    SingleDurationWatcher() : VarkelDuration("SingleDurationWatcher", VarkelDurationMode::SingleKey, false) {}
};

}  // namespace jambry
