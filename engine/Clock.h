#pragma once
// Wall-clock dates: a .NET-style DateTime value (ticks of 100 ns since 0001-01-01 00:00) and the
// injectable Clock that every timer feature reads, so tests can run at any date and time zone.
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class DateTimeKind { Utc, Local };

struct DateTime {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31 23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Utc;

    constexpr DateTime() = default;
    constexpr DateTime(std::int64_t t, DateTimeKind k) : ticks(t), kind(k) {}

    // From calendar fields; invalid fields (month 13, 30 February, ...) log an error and give
    // 0001-01-01 00:00.
    static DateTime FromYmd(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Utc);

    int Year() const;
    int Month() const;   // 1..12
    int Day() const;     // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int DayOfYear() const;  // 1..366
    DateTime Date() const;  // midnight of the same day, same kind

    // The results stay within 0001-01-01 .. 9999-12-31 (clamped). Fractional amounts are rounded to
    // the nearest millisecond, as the game's runtime does.
    DateTime AddTicks(std::int64_t t) const;
    DateTime AddSeconds(double s) const;
    DateTime AddMinutes(double m) const;
    DateTime AddHours(double h) const;
    DateTime AddDays(double d) const;

    // this - other
    std::int64_t TicksSince(const DateTime& other) const { return ticks - other.ticks; }
    double SecondsSince(const DateTime& other) const;

    // Compared by ticks only, whatever the kind (as .NET does).
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }
    constexpr bool operator==(const DateTime& o) const { return ticks == o.ticks; }

    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;
};

class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();  // local time

    // Added to the source's time (a settable offset; 0 by default).
    static void SetOffsetSeconds(double seconds);
    static double OffsetSeconds();
    // Replaces the system clock: the function gives the current UTC ticks. Tests.
    static void SetSource(std::function<std::int64_t()> utcTicks);
    static void ResetSource();

    // Fixes the local zone's offset from UTC in minutes; nullopt: the system's zone (with its
    // daylight saving), the default.
    static void SetLocalOffsetMinutes(std::optional<int> minutes);
    static DateTime ToLocal(DateTime t);  // a Local value stays as it is
    static DateTime ToUtc(DateTime t);    // a Utc value stays as it is

    // Seconds since 2000-01-01 00:00 of the date's own wall fields (its kind is not converted).
    static double GameSeconds(DateTime t);
    // 2000-01-01 00:00 + seconds, of the given kind.
    static DateTime FromGameSeconds(double seconds, DateTimeKind kind = DateTimeKind::Utc);
    // Whole seconds since 1970-01-01 00:00 UTC (rounded down); a Local value is converted first.
    static std::int64_t UnixSeconds(DateTime t);
};

}  // namespace engine
