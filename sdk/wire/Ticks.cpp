/*
 * Converts between system_clock times and wire ticks, and reads the current time and local offset
 * from the engine clock.
 */
#include "sdk/wire/Ticks.h"

#include "engine/Clock.h"

namespace jambry {

std::int64_t Ticks::FromSystemTime(std::chrono::system_clock::time_point t) {
    // Cut to whole microseconds of ten ticks each, so one second past the Unix epoch gives
    // kUnixEpoch + 10,000,000.
    auto since = std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count();
    return kUnixEpoch + since * 10;
}

std::chrono::system_clock::time_point Ticks::ToSystemTime(std::int64_t ticks) {
    // The division drops what is below a microsecond: 19 ticks past the epoch give 1 microsecond.
    auto micros = (ticks - kUnixEpoch) / 10;
    return std::chrono::system_clock::time_point(std::chrono::microseconds(micros));
}

std::int64_t Ticks::UtcNow() { return engine::Clock::UtcNow().ticks; }

std::string Ticks::UtcOffsetHoursText() {
    const auto utc = engine::Clock::UtcNow();
    const auto local = engine::Clock::ToLocal(utc);
    // Integer division truncates toward zero: -03:30 gives -3.
    return std::to_string((local.ticks - utc.ticks) / engine::DateTime::TicksPerHour);
}

}  // namespace jambry
