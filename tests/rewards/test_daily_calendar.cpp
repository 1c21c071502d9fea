// The daily login calendar's rules: one tile per local date, the week's rollover, the four-week
// cycle, the turn of the year, a clock set back, and refused tables.
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "rewards/daily/DailyRewardCalendar.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

namespace {

using jambry::DailyReward;
using Cal = jambry::DailyRewardCalendar;

class DailyCalendarTest : public testsupport::EngineTest {
protected:
    DailyCalendarTest() {
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
    }
    // Days of the tiles with the flag set.
    static std::vector<int> Days(const std::vector<Cal::Tile>& tiles, bool Cal::Tile::*flag) {
        std::vector<int> out;
        for (const auto& t : tiles)
            if (t.*flag) out.push_back(t.day);
        return out;
    }
};

TEST_F(DailyCalendarTest, OneTilePerDayAcrossSkippedDaysAndTheWeekEnd) {
    int day = 100;
    Cal::Open(day);
    auto tiles = Cal::Tiles(7, day);
    EXPECT_EQ(Days(tiles, &Cal::Tile::claimable), std::vector<int>{1});
    EXPECT_TRUE(Days(tiles, &Cal::Tile::ticked).empty());

    for (int d = 1; d <= 3; ++d) ASSERT_TRUE(Cal::Claim(7, day + d - 1));
    day += 2;  // day 3 was claimed today
    tiles = Cal::Tiles(7, day);
    EXPECT_EQ(Days(tiles, &Cal::Tile::ticked), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Days(tiles, &Cal::Tile::highlighted), std::vector<int>{3});
    EXPECT_TRUE(Days(tiles, &Cal::Tile::claimable).empty());
    EXPECT_FALSE(Cal::Claim(7, day));
    EXPECT_FALSE(Cal::CanClaimReward(day));

    day += 5;  // days skipped lose nothing: the next claim is day 4
    EXPECT_EQ(Days(Cal::Tiles(7, day), &Cal::Tile::claimable), std::vector<int>{4});
    for (int d = 4; d <= 7; ++d) ASSERT_TRUE(Cal::Claim(7, day++));
    --day;  // day 7 claimed today: the next week opens with its day 1 claimable at once
    EXPECT_EQ(Cal::Week(), 1);
    Cal::Open(day);
    EXPECT_EQ(Days(Cal::Tiles(7, day), &Cal::Tile::claimable), std::vector<int>{1});
}

TEST_F(DailyCalendarTest, TheDayTurnsAtLocalMidnight) {
    // 23:30 UTC on 10 March is 01:30 on 11 March at UTC+2.
    auto at = engine::DateTime::FromYmd(2026, 3, 10, 23, 30);
    engine::Clock::SetSource([at] { return at.ticks; });
    engine::Clock::SetLocalOffsetMinutes(0);
    int utcDay = Cal::Today();
    engine::Clock::SetLocalOffsetMinutes(120);
    EXPECT_EQ(Cal::Today(), utcDay + 1);
    Cal::Open();
    ASSERT_TRUE(Cal::Claim(7));
    EXPECT_FALSE(Cal::CanClaimReward());
    engine::Clock::SetLocalOffsetMinutes(0);  // back before that local midnight: the claimed day lies ahead
    EXPECT_FALSE(Cal::CanClaimReward());
    const auto nextDay = at.AddDays(2);  // 12 March: the day after the claimed one
    engine::Clock::SetSource([nextDay] { return nextDay.ticks; });
    EXPECT_TRUE(Cal::CanClaimReward());
    engine::Clock::SetLocalOffsetMinutes(std::nullopt);
    engine::Clock::ResetSource();
}

TEST_F(DailyCalendarTest, TurnOfTheYearAndClockMovedBack) {
    // Whole dates: 31 December and 1 January are two days, a year apart is another day.
    const int dec31 = static_cast<int>(engine::DateTime::FromYmd(2026, 12, 31).ticks / engine::DateTime::TicksPerDay);
    Cal::Open(dec31);
    ASSERT_TRUE(Cal::Claim(7, dec31));
    EXPECT_TRUE(Cal::CanClaimReward(dec31 + 1));
    EXPECT_EQ(Days(Cal::Tiles(7, dec31 + 1), &Cal::Tile::claimable), std::vector<int>{2});
    // A clock moved back claims nothing: the day stamped ahead counts as today.
    EXPECT_FALSE(Cal::CanClaimReward(dec31 - 200));
    EXPECT_FALSE(Cal::Claim(7, dec31 - 200));
    // Flipping between two dates claims one day, not one per flip.
    ASSERT_TRUE(Cal::Claim(7, dec31 + 1));
    EXPECT_FALSE(Cal::Claim(7, dec31));
    EXPECT_FALSE(Cal::Claim(7, dec31 + 1));
    EXPECT_TRUE(Cal::Claim(7, dec31 + 1 + 365)) << "the same date a year later";

    // A day of the year written by an older version reads as the latest such date up to today.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(Cal::RECEIVED_PROGRESS, 2);
    engine::PlayerPrefs::SetInt(Cal::LAST_RECEIVED_DATE, 365);  // 31 December 2026
    EXPECT_FALSE(Cal::CanClaimReward(dec31));
    EXPECT_TRUE(Cal::CanClaimReward(dec31 + 1));
    EXPECT_EQ(Days(Cal::Tiles(7, dec31 + 1), &Cal::Tile::claimable), std::vector<int>{3});

    engine::PlayerPrefs::DeleteAll();
    Cal::Open(1);  // progress 0 on day 1: the stored day becomes 0
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Cal::LAST_RECEIVED_DATE, -5), 0);
}

TEST_F(DailyCalendarTest, WeeksCycleAndShortTablesAreRefused) {
    std::vector<DailyReward> table;
    for (int i = 0; i < 28; ++i) table.push_back({100400, i});
    EXPECT_EQ(Cal::RowsOfWeek(table, 4).front().Quantity, 0);
    EXPECT_EQ(Cal::RowsOfWeek(table, 3).front().Quantity, 21);
    EXPECT_EQ(Cal::RowsOfWeek(std::vector<DailyReward>(10, {100400, 1}), 1).size(), 3u);
    EXPECT_TRUE(Cal::RowsOfWeek(std::vector<DailyReward>(7, {100400, 1}), 1).empty());

    // A short week: once its tiles are claimed none is claimable.
    Cal::Open(10);
    for (int d = 0; d < 3; ++d) ASSERT_TRUE(Cal::Claim(3, 10 + d));
    EXPECT_FALSE(Cal::Claim(3, 20));

    std::vector<DailyReward> out;
    std::string error;
    for (const char* bad : {"", "[]", R"({"DailyReward":[{"ItemID":100400,"Quantity":1}]})",
                            R"({"DailyReward":[{"ItemID":1,"Quantity":1},{"ItemID":1,"Quantity":1},{"ItemID":1,"Quantity":1},
                               {"ItemID":1,"Quantity":1},{"ItemID":1,"Quantity":1},{"ItemID":1,"Quantity":1},{"ItemID":1,"Quantity":-1}]})"}) {
        EXPECT_FALSE(Cal::ParseTable(bad, out, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    // Every week of the cycle needs its seven days: a table short of the four weeks never
    // completes, so it is refused.
    auto rows = [](int n) {
        std::string t = R"({"DailyReward":[)";
        for (int i = 0; i < n; ++i) t += std::string(i ? "," : "") + R"({"ItemID":100400,"Quantity":10})";
        return t + "]}";
    };
    for (int n : {7, 8, 27}) EXPECT_FALSE(Cal::ParseTable(rows(n), out, &error)) << n << " rows";
    EXPECT_TRUE(Cal::ParseTable(rows(28), out, &error));
    EXPECT_EQ(out.size(), 28u);
    EXPECT_GE(Cal::LoadTable().size(), 28u);
}

}  // namespace
