#include "rewards/daily/DailyRewardCalendar.h"

#include "core/DataController.h"
#include "core/FirebaseServiceController.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <algorithm>

namespace jambry {

using engine::PlayerPrefs;

int DailyRewardCalendar::Today() {
    return static_cast<int>(engine::Clock::Now().ticks / engine::DateTime::TicksPerDay);
}

int DailyRewardCalendar::LastDay(int today, int absent) {
    int last = PlayerPrefs::GetInt(LAST_RECEIVED_DATE, absent);
    if (last == absent) return absent;
    // Written by an older version as a day of the year: the latest such day up to today.
    if (today > 366 && last >= 0 && last <= 366) {
        const auto now = engine::DateTime(static_cast<std::int64_t>(today) * engine::DateTime::TicksPerDay,
                                          engine::DateTimeKind::Local);
        int year = now.Year();
        if (last > now.DayOfYear()) --year;
        const auto jan1 = engine::DateTime::FromYmd(year, 1, 1);
        last = static_cast<int>(jan1.ticks / engine::DateTime::TicksPerDay) + last - 1;
    }
    // A day after today (the clock was set back) counts as today: one claim per real day.
    return std::min(last, today);
}

bool DailyRewardCalendar::CanClaimReward(int today) { return LastDay(today, -1) != today; }

bool DailyRewardCalendar::ParseTable(const std::string& text, std::vector<DailyReward>& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    auto parsed = engine::JsonParse(text);
    if (!parsed || !parsed->is_object() || !parsed->contains("DailyReward") || !(*parsed)["DailyReward"].is_array())
        return fail("not a reward table");
    const engine::Json& table = (*parsed)["DailyReward"];
    std::vector<DailyReward> rows;
    for (const auto& r : table) {
        if (!r.is_object() || !r.value("ItemID", engine::Json()).is_number_integer() ||
            !r.value("Quantity", engine::Json()).is_number_integer())
            return fail("a row without a whole ItemID and Quantity");
        DailyReward row{r["ItemID"].get<int>(), r["Quantity"].get<int>()};
        if (row.Quantity < 0) return fail("a negative quantity");
        rows.push_back(row);
    }
    // Every week of the cycle needs its seven days, or the calendar could never complete it.
    if (rows.size() < static_cast<std::size_t>(kWeeks * kDaysPerWeek)) return fail("fewer rows than the weeks' days");
    out = std::move(rows);
    return true;
}

std::vector<DailyReward> DailyRewardCalendar::LoadTable() {
    std::vector<DailyReward> table;
    std::string error;
    if (ParseTable(FirebaseServiceController::GetDailyRewardData(), table, &error)) return table;
    engine::Log::Warning("Daily rewards: \"daily_reward_data\" refused ({}); the built-in table is used", error);
    if (auto text = engine::Assets::Text("daily_reward_data.json"); text && ParseTable(*text, table)) return table;
    engine::Log::Error("Daily rewards: the built-in table is unusable; the calendar shows no day");
    return {};
}

std::vector<DailyReward> DailyRewardCalendar::RowsOfWeek(const std::vector<DailyReward>& table, int week) {
    std::size_t from = static_cast<std::size_t>(((week % kWeeks) + kWeeks) % kWeeks) * kDaysPerWeek;
    if (from >= table.size()) return {};
    std::size_t to = std::min(table.size(), from + kDaysPerWeek);
    return {table.begin() + static_cast<std::ptrdiff_t>(from), table.begin() + static_cast<std::ptrdiff_t>(to)};
}

int DailyRewardCalendar::Week() { return std::max(0, PlayerPrefs::GetInt(WEEKLY_PROGRESS, 0)); }

namespace {
// The calendar's marks live in the player's save beside the rewards they paid (and in the
// preferences, where they are read); without player data, in the preferences alone.
void Mark(const char* key, int value) {
    if (auto* data = DataController::Instance.get()) data->SetMark(key, value);
    else PlayerPrefs::SetInt(key, value);
}
void SaveMarks() {
    if (auto* data = DataController::Instance.get()) data->SaveData();
    PlayerPrefs::Save();
}
}  // namespace

void DailyRewardCalendar::Open(int today) {
    if (PlayerPrefs::GetInt(RECEIVED_PROGRESS, 0) == 0) {
        Mark(LAST_RECEIVED_DATE, today - 1);
        // Written by the file writer, off the frame that opens the calendar: the mark pays nothing,
        // a start that lost it marks it again, and a claim's own save lands after it.
        if (auto* data = DataController::Instance.get()) data->SaveDataLater();
        PlayerPrefs::SaveLater();
    }
}

std::vector<DailyRewardCalendar::Tile> DailyRewardCalendar::Tiles(int rowCount, int today) {
    int last = LastDay(today, 0);
    int progress = PlayerPrefs::GetInt(RECEIVED_PROGRESS, 0);
    int current = last != today ? progress + 1 : progress;
    std::vector<Tile> tiles;
    for (int day = 1; day <= rowCount; ++day) {
        Tile t;
        t.day = day;
        t.highlighted = day == current;
        t.ticked = day < current || (last == today && day == current);
        t.claimable = day == current && last != today;
        tiles.push_back(t);
    }
    return tiles;
}

bool DailyRewardCalendar::Claim(int rowCount, int today, bool save) {
    auto tiles = Tiles(rowCount, today);
    if (std::none_of(tiles.begin(), tiles.end(), [](const Tile& t) { return t.claimable; })) return false;
    int p = PlayerPrefs::GetInt(RECEIVED_PROGRESS, 0) + 1;
    if (p % kDaysPerWeek == 0) {
        Mark(RECEIVED_PROGRESS, 0);
        Mark(WEEKLY_PROGRESS, Week() + 1);
    } else {
        Mark(RECEIVED_PROGRESS, p);
    }
    Mark(LAST_RECEIVED_DATE, today);
    if (save) SaveMarks();
    return true;
}

}  // namespace jambry
