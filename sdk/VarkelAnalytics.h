#pragma once
// The common envelope of every SDK event: "sdkVersion", the writer's parameters, "utcTime" (server
// UTC ticks), queued for the periodic sender.
#include "sdk/wire/Parameter.h"

#include <string>
#include <vector>

namespace jambry {

class VarkelAnalytics {
public:
    static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters = {});
    // "time_play_realtime_log" with the whole seconds (nothing for 0 or less).
    static void TimePlayRealTimeLog(float timePlay);
};

}  // namespace jambry
