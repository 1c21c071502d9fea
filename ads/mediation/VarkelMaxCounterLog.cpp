/*
 * Sends a counter the first time its name is seen and remembers the name in a shared map.
 */
#include "ads/mediation/VarkelMaxCounterLog.h"

#include "sdk/SdkAdLinks.h"
#include "engine/Time.h"

#include <cmath>
#include <cstdint>

namespace jambry {

void VarkelMaxCounterLog::CounterLog(const std::string& parameterName) {
    if (dict.count(parameterName)) return;
    dict[parameterName] = true;
    // 12.9 seconds go out as 12, and a negative time as 0.
    const double t = engine::Time::time();
    SdkAdLinks::CounterLog(parameterName, static_cast<std::int64_t>(std::trunc(t > 0 ? t : 0)), kCounterType);
}

}  // namespace jambry
