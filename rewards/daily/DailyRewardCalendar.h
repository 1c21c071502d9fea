#pragma once
// The rules of the daily login calendar, over the player preferences: seven day tiles a week, one
// claim per local date (a clock set back claims nothing more), four weeks of rewards that cycle. The popup shows and claims
// through these.
#include "core/DailyReward.h"

#include <string>
#include <vector>

namespace jambry {

class DailyRewardCalendar {
public:
    static constexpr const char* RECEIVED_PROGRESS = "received_progress";
    static constexpr const char* WEEKLY_PROGRESS = "weekly_reward_progress";
    static constexpr const char* LAST_RECEIVED_DATE = "last_received_date";
    static constexpr int kDaysPerWeek = 7;
    static constexpr int kWeeks = 4;

    struct Tile {
        int day = 0;  // 1..7
        bool highlighted = false;
        bool ticked = false;
        bool claimable = false;
    };

    // Today's local date as a day number (days since 1 January of the year 1).
    static int Today();
    // The day last claimed (absent when none is stored): a day of the year from an older version
    // is read as the latest such date up to today, and a day after today as today.
    static int LastDay(int today, int absent);
    // Whether a tile can be claimed today: the day last claimed differs from today.
    static bool CanClaimReward(int today = Today());

    // The table of "daily_reward_data" (remote, else the built-in asset). A table that does not
    // read, or holds fewer rows than the four weeks' days or a negative quantity, is refused with
    // a log line and the built-in table is used.
    static std::vector<DailyReward> LoadTable();
    // Parses text; false (with *error) when it is not a usable table.
    static bool ParseTable(const std::string& text, std::vector<DailyReward>& out, std::string* error = nullptr);
    // Rows 7·(week mod 4) onward, at most seven, stopping at the end of the table.
    static std::vector<DailyReward> RowsOfWeek(const std::vector<DailyReward>& table, int week);
    // The week being shown ("weekly_reward_progress").
    static int Week();

    // The popup's opening: with no day claimed this week the stored day becomes yesterday, so the
    // first day of a week can be claimed at once.
    static void Open(int today = Today());
    // The tiles of a week of rowCount rows as they show today.
    static std::vector<Tile> Tiles(int rowCount, int today = Today());
    // Claims today's tile; false when none is claimable. Progress and day are marks of the
    // player's save, written with it; with save false they are only set, for the caller's own
    // save (the reward popup's grant, which saves them with what they paid).
    static bool Claim(int rowCount, int today = Today(), bool save = true);
};

}  // namespace jambry
