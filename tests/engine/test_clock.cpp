/*
 * Checks the date type and the clock built on it. A date is a count of ticks from the first day of
 * year 1, ten million to the second, plus a kind that comparisons ignore. The clock takes its time
 * from a source the tests can replace, adds an offset in seconds and converts to local time by a
 * fixed zone offset or the system's zone. These settings are static, so the clock fixture puts
 * them back after a test.
 */
#include "engine/Clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>

#include "engine/Log.h"

namespace {

using engine::Clock;
using engine::DateTime;
using engine::DateTimeKind;

// The ticks of 2000-01-01 00:00:00, from which game seconds are counted.
constexpr std::int64_t kGameEpoch = 630822816000000000;

TEST(DateTimeTest, TicksOfKnownDates) {
    struct Case {
        int y, m, d, h, mi, s;
        std::int64_t ticks;
    };
    // Covers both ends of the range, the Unix epoch, the game epoch and a leap day. Each row is
    // checked forwards to ticks and back to its fields.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 621355968000000000},
        {2000, 1, 1, 0, 0, 0, kGameEpoch},
        {2024, 2, 29, 13, 45, 30, 638448111300000000},
        {9999, 12, 31, 23, 59, 59, 3155378975990000000},
    };
    for (const auto& c : cases) {
        DateTime t = DateTime::FromYmd(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks, c.ticks) << c.y;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
    }
    // The last whole second plus 9,999,999 ticks is the last tick there is; one more would pass
    // the maximum.
    EXPECT_EQ(DateTime::FromYmd(9999, 12, 31, 23, 59, 59).AddTicks(9'999'999).ticks, DateTime::MaxTicks);
}

TEST(DateTimeTest, CalendarFields) {
    DateTime t = DateTime::FromYmd(2024, 2, 29, 13, 45, 30, DateTimeKind::Local).AddTicks(1'234'567);
    // 1,234,567 ticks are 123.4567 ms, and the field is cut off, not rounded.
    EXPECT_EQ(t.Millisecond(), 123);
    EXPECT_EQ(t.DayOfWeek(), 4);  // Thursday
    // 31 days of January plus 29 of February.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.ToString(), "2024-02-29 13:45:30");
    EXPECT_EQ(t.Date(), DateTime::FromYmd(2024, 2, 29));
    // Checked on its own because the comparison above would pass with any kind.
    EXPECT_EQ(t.Date().kind, DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromYmd(2000, 1, 1).DayOfWeek(), 6);  // Saturday
    EXPECT_EQ(DateTime::FromYmd(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(DateTime::FromYmd(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::FromYmd(1, 1, 1).DayOfWeek(), 1);  // Monday
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    DateTime t = DateTime::FromYmd(2023, 12, 31, 23, 0, 0);
    EXPECT_EQ(t.AddHours(1), DateTime::FromYmd(2024, 1, 1));
    // 31 days reach January 31, and the other 29 reach the leap day.
    EXPECT_EQ(t.AddDays(60).ToString(), "2024-02-29 23:00:00");
    EXPECT_EQ(t.AddMinutes(-90).ToString(), "2023-12-31 21:30:00");
    EXPECT_EQ(t.AddSeconds(86400 * 7).DayOfWeek(), t.DayOfWeek());
    // Fractions are rounded to the nearest millisecond.
    EXPECT_EQ(t.AddSeconds(0.0004).ticks, t.ticks);
    // Half a millisecond rounds away from zero, here up to 10,000 ticks and on the next line down
    // by as many.
    EXPECT_EQ(t.AddSeconds(0.0005).ticks, t.ticks + 10'000);
    EXPECT_EQ(t.AddSeconds(-0.0005).ticks, t.ticks - 10'000);
    EXPECT_EQ(t.AddSeconds(1.25).TicksSince(t), 12'500'000);
    EXPECT_DOUBLE_EQ(t.AddDays(1).SecondsSince(t), 86400.0);
    EXPECT_DOUBLE_EQ(t.SecondsSince(t.AddSeconds(2.5)), -2.5);
    EXPECT_LT(t, t.AddTicks(1));
    EXPECT_EQ(DateTime(t.ticks, DateTimeKind::Local), t);  // the kind is not compared
    // The range ends are kept instead of overflowing.
    EXPECT_EQ(t.AddDays(1e9).ticks, DateTime::MaxTicks);
    // Below the range the result stops at tick 0, even for the smallest 64-bit number, where plain
    // addition would give a negative count.
    EXPECT_EQ(t.AddTicks(INT64_MIN).ticks, 0);
    EXPECT_EQ(DateTime::FromYmd(9999, 12, 31).AddTicks(INT64_MAX).ticks, DateTime::MaxTicks);
}

TEST(DateTimeTest, InvalidFieldsLogAndGiveTheFirstDay) {
    engine::Log::SetConsole(false);
    engine::Log::Capture log;
    // February 29 in a common year, month 13, year 0 and hour 24. Each logs one error and gives
    // tick 0.
    for (auto t : {DateTime::FromYmd(2023, 2, 29), DateTime::FromYmd(2024, 13, 1), DateTime::FromYmd(0, 1, 1),
                   DateTime::FromYmd(2024, 1, 1, 24, 0, 0)}) {
        EXPECT_EQ(t.ticks, 0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);
}

class ClockTest : public ::testing::Test {
protected:
    ~ClockTest() override {
        Clock::ResetSource();
        Clock::SetOffsetSeconds(0);
        Clock::SetLocalOffsetMinutes(std::nullopt);
    }
};

TEST_F(ClockTest, InjectedSourceOffsetAndLocalZone) {
    std::int64_t now = DateTime::FromYmd(2024, 3, 10, 22, 30, 0).ticks;
    // Captures the variable by reference, so changing it later moves the clock without setting the
    // source again.
    Clock::SetSource([&] { return now; });
    Clock::SetLocalOffsetMinutes(7 * 60);
    EXPECT_EQ(Clock::UtcNow().ticks, now);
    EXPECT_EQ(Clock::UtcNow().kind, DateTimeKind::Utc);
    DateTime local = Clock::Now();
    EXPECT_EQ(local.kind, DateTimeKind::Local);
    // 22:30 plus 7 hours crosses midnight into the next day.
    EXPECT_EQ(local.ToString(), "2024-03-11 05:30:00");
    EXPECT_EQ(Clock::ToUtc(local), Clock::UtcNow());
    // A date that is already local is returned as it is; the offset is not added twice.
    EXPECT_EQ(Clock::ToLocal(local), local);

    now += DateTime::TicksPerMinute;
    EXPECT_EQ(Clock::UtcNow().ToString(), "2024-03-10 22:31:00");
    Clock::SetOffsetSeconds(-86400.5);
    EXPECT_DOUBLE_EQ(Clock::OffsetSeconds(), -86400.5);
    // 86,400.5 s times ten million ticks.
    EXPECT_EQ(Clock::UtcNow().ticks, now - 864'005'000'000);
    Clock::SetLocalOffsetMinutes(-150);
    // 22:31:00 less a day and half a second is 22:30:59.5 on the 9th. Taking off 150 minutes
    // leaves 20:00:59.5, and the text drops the fraction.
    EXPECT_EQ(Clock::Now().ToString(), "2024-03-09 20:00:59");
}

TEST_F(ClockTest, GameAndUnixSeconds) {
    EXPECT_EQ(Clock::GameSeconds(DateTime::FromYmd(2000, 1, 1)), 0.0);
    EXPECT_EQ(Clock::GameSeconds(DateTime::FromYmd(2000, 1, 2, 0, 0, 1)), 86401.0);
    EXPECT_EQ(Clock::GameSeconds(DateTime::FromYmd(1999, 12, 31, 23, 59, 59)), -1.0);
    // The wall fields count, whatever the kind.
    EXPECT_EQ(Clock::GameSeconds(DateTime::FromYmd(2000, 1, 2, 0, 0, 0, DateTimeKind::Local)), 86400.0);
    DateTime back = Clock::FromGameSeconds(86400.25, DateTimeKind::Local);
    EXPECT_EQ(back.kind, DateTimeKind::Local);
    EXPECT_EQ(back.ticks, kGameEpoch + 864'002'500'000);

    EXPECT_EQ(Clock::UnixSeconds(DateTime::FromYmd(1970, 1, 1, 0, 0, 1)), 1);
    EXPECT_EQ(Clock::UnixSeconds(DateTime::FromYmd(2000, 1, 1)), 946684800);
    // Half a second before the epoch gives -1, not 0: the division rounds down, also for negative
    // times.
    EXPECT_EQ(Clock::UnixSeconds(DateTime::FromYmd(1970, 1, 1).AddTicks(-5'000'000)), -1);
    Clock::SetLocalOffsetMinutes(60);
    // 01:00 local at an offset of 60 minutes is midnight UTC. Unix seconds honour the kind, unlike
    // game seconds.
    EXPECT_EQ(Clock::UnixSeconds(DateTime::FromYmd(2000, 1, 1, 1, 0, 0, DateTimeKind::Local)), 946684800);
}

TEST_F(ClockTest, SystemZoneAndClock) {
    const char* saved = getenv("TZ");
    std::string keep = saved ? saved : "";
    // A POSIX zone rule, 5 hours behind UTC in winter and 4 in summer, so the result does not
    // depend on the machine's zone files.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    DateTime winter = Clock::ToLocal(DateTime::FromYmd(2024, 1, 15, 12, 0, 0));
    DateTime summer = Clock::ToLocal(DateTime::FromYmd(2024, 7, 15, 12, 0, 0));
    // Converted back while the test zone is still in force; after the restore it would use the
    // machine's own zone.
    DateTime summerUtc = Clock::ToUtc(summer);
    if (saved) setenv("TZ", keep.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    EXPECT_EQ(winter.ToString(), "2024-01-15 07:00:00");
    EXPECT_EQ(summer.ToString(), "2024-07-15 08:00:00");
    EXPECT_EQ(summerUtc, DateTime::FromYmd(2024, 7, 15, 12, 0, 0));

    std::int64_t unixNow = static_cast<std::int64_t>(std::time(nullptr));
    // The two clocks are read one after the other, so a second may turn in between; 2 s of slack
    // allows for it.
    EXPECT_NEAR(static_cast<double>(Clock::UnixSeconds(Clock::UtcNow())), static_cast<double>(unixNow), 2.0);
}

}  // namespace
