#include "rewards/daily/DailyRewardCalendar.h"

#include "core/FirebaseServiceController.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace jambry {

using engine::PlayerPrefs;

int DailyRewardCalendar::Today() { return engine::Clock::Now().DayOfYear(); }

bool DailyRewardCalendar::CanClaimReward(int today) {
    return PlayerPrefs::GetInt(LAST_RECEIVED_DATE, -1) != today;
}

bool DailyRewardCalendar::ParseTable(const std::string& text, std::vector<DailyReward>& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("DailyReward") || !j["DailyReward"].is_array()) return fail("not a reward table");
    std::vector<DailyReward> rows;
    for (const auto& r : j["DailyReward"]) {
        if (!r.is_object() || !r.value("ItemID", nlohmann::json()).is_number_integer() ||
            !r.value("Quantity", nlohmann::json()).is_number_integer())
            return fail("a row without a whole ItemID and Quantity");
        DailyReward row{r["ItemID"].get<int>(), r["Quantity"].get<int>()};
        if (row.Quantity < 0) return fail("a negative quantity");
        rows.push_back(row);
    }
    if (rows.size() < static_cast<std::size_t>(kDaysPerWeek)) return fail("fewer than seven rows");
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

void DailyRewardCalendar::Open(int today) {
    if (PlayerPrefs::GetInt(RECEIVED_PROGRESS, 0) == 0) {
        PlayerPrefs::SetInt(LAST_RECEIVED_DATE, today - 1);
        PlayerPrefs::Save();
    }
}

std::vector<DailyRewardCalendar::Tile> DailyRewardCalendar::Tiles(int rowCount, int today) {
    int last = PlayerPrefs::GetInt(LAST_RECEIVED_DATE, 0);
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
        PlayerPrefs::SetInt(RECEIVED_PROGRESS, 0);
        PlayerPrefs::SetInt(WEEKLY_PROGRESS, Week() + 1);
    } else {
        PlayerPrefs::SetInt(RECEIVED_PROGRESS, p);
    }
    PlayerPrefs::SetInt(LAST_RECEIVED_DATE, today);
    if (save) PlayerPrefs::Save();
    return true;
}

}  // namespace jambry
