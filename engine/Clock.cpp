/*
 * Converts between tick counts and calendar fields, and supplies the current time from a
 * replaceable source. DateTime does its calendar work through a pair of day-count functions and
 * clamps the results of its additions to the supported range. Clock adds a settable offset to the
 * source's ticks, then applies the zone offset when local time is wanted. Source, offset and zone
 * override sit in one mutex-guarded state shared by all callers.
 */
#include "engine/Clock.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00
constexpr std::int64_t kGameEpochTicks = 630'822'816'000'000'000;  // 2000-01-01 00:00
constexpr std::int64_t kDaysTo1970 = 719'162;                       // 0001-01-01 .. 1970-01-01

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so the leap day comes last; January and February belong to the
    // year before.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: March gives 0, April (153 + 2) / 5 = 31, May (306 + 2) / 5 = 61, each
    // plus d - 1.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era is 400 years, always 146097 days; the last constant moves day zero from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    unsigned month, day;
};

// The inverse of DaysFromCivil, using the same March-based years and 400-year eras.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Month index 0 is March; 10 and 11 are January and February, for which the year is moved on
    // by one below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// Checks the day algorithm and the epoch constants against each other at compile time.
static_assert((DaysFromCivil(2000, 1, 1) + kDaysTo1970) * DateTime::TicksPerDay == kGameEpochTicks);

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs m in 1..12, since it indexes the table directly.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

std::int64_t ClampTicks(std::int64_t t) { return t < 0 ? 0 : (t > DateTime::MaxTicks ? DateTime::MaxTicks : t); }

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    // A sum can overflow only when both operands have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? INT64_MAX : INT64_MIN;
    return r;
}

// Adds value * scale milliseconds, rounded to the nearest millisecond.
DateTime AddScaled(const DateTime& t, double value, double scale) {
    if (std::isnan(value)) return t;
    // The cast below truncates toward zero, so the added half rounds to nearest on both sides: 1.6
    // ms becomes 2.1 and then 2, and -1.6 becomes -2.
    double ms = value * scale + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMs = static_cast<double>(DateTime::MaxTicks / DateTime::TicksPerMillisecond) + 1;
    // Both limits are tested before the cast, because converting an infinite or too large double
    // to an integer is undefined.
    if (ms >= kMaxMs) return DateTime(DateTime::MaxTicks, t.kind);
    if (ms <= -kMaxMs) return DateTime(0, t.kind);
    return t.AddTicks(static_cast<std::int64_t>(ms) * DateTime::TicksPerMillisecond);
}

std::int64_t SystemUtcTicks() {
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    return kUnixEpochTicks + ns / 100;
}

// The mutex guards every field. The offset is kept both as the seconds given, for reading back,
// and as ticks, for adding to the time.
struct ClockState {
    std::mutex mutex;
    std::shared_ptr<const std::function<std::int64_t()>> source;
    std::int64_t offsetTicks = 0;
    double offsetSeconds = 0;
    std::optional<int> localOffsetMinutes;
};

ClockState& S() {
    static ClockState s;
    return s;
}

// The local zone's offset from UTC, in ticks, at a UTC instant.
std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks) {
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        // A fixed offset wins over the system zone; the lock is released before the system lookup.
        if (s.localOffsetMinutes) return std::int64_t(*s.localOffsetMinutes) * DateTime::TicksPerMinute;
    }
    std::time_t secs = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / DateTime::TicksPerSecond);
    std::tm tm{};
    // If the system can't convert the instant, local time equals UTC.
    if (!localtime_r(&secs, &tm)) return 0;
    return std::int64_t(tm.tm_gmtoff) * DateTime::TicksPerSecond;
}

}  // namespace

// ---- DateTime ----

DateTime DateTime::FromYmd(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    // The month is tested before DaysInMonth is called, which && guarantees by stopping at the
    // first false term.
    bool valid = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                 day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 &&
                 second >= 0 && second < 60;
    if (!valid) {
        Log::Error("Invalid date {:04}-{:02}-{:02} {:02}:{:02}:{:02}", year, month, day, hour, minute, second);
        return DateTime(0, kind);
    }
    std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    return DateTime(days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond,
                    kind);
}

int DateTime::Year() const { return CivilFromDays(ticks / TicksPerDay - kDaysTo1970).year; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(ticks / TicksPerDay - kDaysTo1970).month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(ticks / TicksPerDay - kDaysTo1970).day); }
int DateTime::Hour() const { return static_cast<int>(ticks / TicksPerHour % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
int DateTime::Second() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }
// Day 0 must give 1 for Monday, hence the + 1. For 2000-01-01 the day number is 730119, and 730120
// % 7 = 6, Saturday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks / TicksPerDay + 1) % 7); }  // 0001-01-01: Monday

int DateTime::DayOfYear() const {
    std::int64_t days = ticks / TicksPerDay;
    int y = Year();
    return static_cast<int>(days - (DaysFromCivil(y, 1, 1) + kDaysTo1970)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks - ticks % TicksPerDay, kind); }

// The sum saturates first and is clamped second, so even an extreme t ends at the first or last
// valid tick instead of wrapping.
DateTime DateTime::AddTicks(std::int64_t t) const { return DateTime(ClampTicks(SaturatingAdd(ticks, t)), kind); }
DateTime DateTime::AddSeconds(double s) const { return AddScaled(*this, s, 1000.0); }
DateTime DateTime::AddMinutes(double m) const { return AddScaled(*this, m, 60'000.0); }
DateTime DateTime::AddHours(double h) const { return AddScaled(*this, h, 3'600'000.0); }
DateTime DateTime::AddDays(double d) const { return AddScaled(*this, d, 86'400'000.0); }

double DateTime::SecondsSince(const DateTime& other) const {
    return static_cast<double>(ticks - other.ticks) / static_cast<double>(TicksPerSecond);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

// ---- Clock ----

DateTime Clock::UtcNow() {
    std::shared_ptr<const std::function<std::int64_t()>> source;
    std::int64_t offset = 0;
    {
        auto& s = S();
        std::lock_guard lock(s.mutex);
        // Copying the shared pointer keeps the function alive if another thread replaces the
        // source during the call.
        source = s.source;
        offset = s.offsetTicks;
    }
    // Runs outside the lock, so a source that itself calls Clock doesn't deadlock on the
    // non-recursive mutex.
    std::int64_t now = source ? (*source)() : SystemUtcTicks();
    return DateTime(ClampTicks(SaturatingAdd(now, offset)), DateTimeKind::Utc);
}

DateTime Clock::Now() { return ToLocal(UtcNow()); }

void Clock::SetOffsetSeconds(double seconds) {
    // A NaN or infinite offset is ignored and the previous one stays.
    if (!std::isfinite(seconds)) return;
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.offsetSeconds = seconds;
    double t = std::round(seconds * static_cast<double>(DateTime::TicksPerSecond));
    // The bound lies just under the int64 limit of about 9.22e18, so the cast stays in range;
    // larger offsets saturate and UtcNow clamps the result.
    s.offsetTicks = t >= 9.2e18 ? INT64_MAX : (t <= -9.2e18 ? INT64_MIN : static_cast<std::int64_t>(t));
}

double Clock::OffsetSeconds() {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    return s.offsetSeconds;
}

void Clock::SetSource(std::function<std::int64_t()> utcTicks) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    // An empty function means the system clock, which is how ResetSource works.
    if (utcTicks) s.source = std::make_shared<const std::function<std::int64_t()>>(std::move(utcTicks));
    else s.source.reset();
}

void Clock::ResetSource() { SetSource({}); }

void Clock::SetLocalOffsetMinutes(std::optional<int> minutes) {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    s.localOffsetMinutes = minutes;
}

DateTime Clock::ToLocal(DateTime t) {
    // The kind check keeps the offset from being applied twice.
    if (t.kind == DateTimeKind::Local) return t;
    return DateTime(ClampTicks(t.ticks + LocalOffsetTicksAt(t.ticks)), DateTimeKind::Local);
}

DateTime Clock::ToUtc(DateTime t) {
    if (t.kind == DateTimeKind::Utc) return t;
    // The offset at the instant the local time stands for: guess with the wall time as UTC, then
    // take the offset at the corrected instant (right across daylight-saving changes but for the
    // skipped or doubled hour).
    std::int64_t guess = LocalOffsetTicksAt(t.ticks);
    std::int64_t offset = LocalOffsetTicksAt(t.ticks - guess);
    return DateTime(ClampTicks(t.ticks - offset), DateTimeKind::Utc);
}

double Clock::GameSeconds(DateTime t) {
    return static_cast<double>(t.ticks - kGameEpochTicks) / static_cast<double>(DateTime::TicksPerSecond);
}

DateTime Clock::FromGameSeconds(double seconds, DateTimeKind kind) {
    // Goes through AddSeconds, so fractions are rounded to whole milliseconds and the result is
    // clamped.
    return DateTime(kGameEpochTicks, kind).AddSeconds(seconds);
}

std::int64_t Clock::UnixSeconds(DateTime t) {
    std::int64_t d = ToUtc(t).ticks - kUnixEpochTicks;
    std::int64_t q = d / DateTime::TicksPerSecond;
    // Integer division truncates toward zero, so times before 1970 need a step down: half a second
    // before it, d is -5,000,000, q is 0 and the result is -1.
    if (d % DateTime::TicksPerSecond < 0) --q;
    return q;
}

}  // namespace engine
