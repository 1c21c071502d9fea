#pragma once
// Times on the wire: 100-nanosecond ticks since 0001-01-01 00:00 UTC, read from the engine's
// injectable clock.
#include <chrono>
#include <cstdint>
#include <string>

namespace jambry {

class Ticks {
public:
    // Ticks of the Unix epoch (1970-01-01 00:00 UTC).
    static constexpr std::int64_t kUnixEpoch = 621355968000000000LL;
    static constexpr std::int64_t kPerSecond = 10000000LL;
    // The last tick of 9999-12-31, the latest time the wire can carry.
    static constexpr std::int64_t kMaxValue = 3155378975999999999LL;

    // True for a time from the Unix epoch to kMaxValue; times from outside are checked with it
    // before any arithmetic.
    static constexpr bool InRange(std::int64_t t) { return t >= kUnixEpoch && t <= kMaxValue; }

    static std::int64_t FromSystemTime(std::chrono::system_clock::time_point t);
    static std::chrono::system_clock::time_point ToSystemTime(std::int64_t ticks);

    // The current UTC time in ticks (engine::Clock, so tests can set it).
    static std::int64_t UtcNow();

    // The whole-hour part of the device's current UTC offset as decimal text ("5" for +05:30,
    // "-3" for -03:30).
    static std::string UtcOffsetHoursText();
};

}  // namespace jambry
