#include "sdk/VarkelAnalytics.h"

#include "engine/Log.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/wire/Ticks.h"
#include "sdk/wire/VarkelVersion.h"

#include <cmath>

namespace jambry {

void VarkelAnalytics::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
    EventItem item(eventName);
    item.AddParameter(Parameter("sdkVersion", VarkelVersion::Sdk()));
    for (const auto& p : parameters) {
        if (p.name.empty()) {
            engine::Log::Error("Parameter name is null or empty!!");
            continue;
        }
        item.AddParameter(p);
    }
    auto* client = VarkelClientCore::GetInstance();
    const std::int64_t t = client ? client->GetServerUtcTime() : Ticks::UtcNow();
    item.AddParameter(Parameter("utcTime", t));
    VarkelClientCore::AddLogRequestToQueue(std::move(item));
}

void VarkelAnalytics::TimePlayRealTimeLog(float timePlay) {
    const auto s = static_cast<std::int64_t>(std::trunc(timePlay));
    if (s <= 0) return;
    engine::Log::Info("TimePlayRealTimeLog: {}", s);
    LogEvent("time_play_realtime_log", {Parameter("duration", s)});
}

}  // namespace jambry
