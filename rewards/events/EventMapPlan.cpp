/*
 * Works out what an event map shows from the player's progress, without touching any UI. Make
 * finds the stage of the highest level, counts its keys, extends the map if the box was opened,
 * and lays out the rows. Keys, StageEnds and Rows are its steps; rewards and scroll positions are
 * separate lookups the controller uses with the plan.
 */
#include "rewards/events/EventMapPlan.h"

#include "core/EventDataController.h"
#include "core/LevelDataController.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <set>

namespace jambry {
namespace {

constexpr int kSeven[] = {100000, 110000, 120000, 100100, 100200, 100300, 101000};

}  // namespace

// A level with no data counts as not granted.
bool EventMapPlan::KeyGranted(EventDataController& events, int chapter, int id) {
    auto level = LevelDataController::GetEventLevelData(chapter, id);
    return level && events.GetLevelState(chapter, id) >= level->key;
}

int EventMapPlan::Keys(EventDataController& events, int chapter, int last) {
    int keys = 0;
    for (int id = 1; id <= last; ++id) keys += KeyGranted(events, chapter, id) ? 1 : 0;
    return keys;
}

// With 15 levels, highest 4 and next 5 give 5. Highest 15 and next 15 give 16, past the end.
// Highest 1 and next 1 give 1, since highest is 1 even before a win.
int EventMapPlan::CurrentLevel(EventDataController& events, int chapter) {
    const int total = events.GetTotalLevelsPerRestaurant(chapter);
    const int highest = events.GetHighestLevel(chapter);
    const int next = events.GetNextLevel(chapter);
    const int m = std::min(total, highest);
    if (m < next) return next;
    if (m < 2) return m;
    return total + 1;
}

std::vector<std::vector<int>> EventMapPlan::Rows(int visible) {
    std::vector<std::vector<int>> rows;
    for (int first = 1; first <= visible; first += 3) {
        std::vector<int> row;
        for (int id = first; id <= std::min(first + 2, visible); ++id) row.push_back(id);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Entries out of range or not above the last one kept are dropped: {5, 5, 20} with 15 levels
// becomes {5, 15}. The result is never empty, which Make relies on.
std::vector<int> EventMapPlan::StageEnds(const std::vector<int>& configured, int total, int chapter) {
    std::vector<int> ends;
    for (int e : configured)
        if (e >= 1 && e <= total && (ends.empty() || e > ends.back())) ends.push_back(e);
    if (ends.empty() || ends.back() != total) ends.push_back(total);
    if (ends != configured) {
        static std::set<int> logged;
        if (logged.insert(chapter).second)
            engine::Log::Warning("Event restaurant {}: stage ends {} do not rise within its {} levels; using {}", chapter,
                                 fmt::format("{}", fmt::join(configured, ",")), total, fmt::format("{}", fmt::join(ends, ",")));
    }
    return ends;
}

EventMapPlan::Plan EventMapPlan::Make(EventDataController& events, int chapter) {
    Plan p;
    const int total = std::max(events.GetTotalLevelsPerRestaurant(chapter), 1);
    const std::vector<int> ends = StageEnds(events.GetLevelProgressUnlock(chapter), total, chapter);
    p.h = events.GetHighestLevel(chapter);
    p.R = (p.h - 1) / 5;
    p.stageEnd = ends.back();
    size_t at = ends.size() - 1;
    // With ends 5, 10 and 15, h = 7 stops at 10. An h beyond the last end keeps the last stage set
    // above.
    for (size_t i = 0; i < ends.size(); ++i)
        if (ends[i] >= p.h) {
            p.stageEnd = ends[i];
            at = i;
            break;
        }
    p.lastStage = at + 1 >= ends.size();
    p.keys = Keys(events, chapter, p.stageEnd);
    p.boxOpened = EventDataController::HasRestaurantRewarded(chapter, p.R);
    p.visible = p.boxOpened && !p.lastStage ? ends[at + 1] : p.stageEnd;
    p.focus = std::max(events.GetNextLevel(chapter), events.GetFocusKeyLevel(chapter));
    // A focus beyond the visible levels falls back to the key level, capped at the last one shown.
    if (p.focus > p.visible) p.focus = std::min(events.GetFocusKeyLevel(chapter), p.visible);
    p.rows = Rows(p.visible);
    // Keys are counted to the stage end, so after a box opens they fall short of the longer map
    // and the next box appears.
    const bool keysIn = p.keys == p.visible;
    // Five visible levels leave two in the last row, with room for the box; fifteen fill it, so an
    // empty row is added.
    if (!p.rows.empty() && p.rows.back().size() < 3) {
        p.box = !keysIn || !EventDataController::HasRestaurantRewarded(chapter, (p.visible - 1) / 5);
    } else if (!keysIn || !p.boxOpened) {
        p.rows.emplace_back();
        p.box = true;
    }
    return p;
}

EventMapPlan::Reward EventMapPlan::BoxReward(int h) {
    Reward r;
    if (h == 5) {
        r.minutes = 60;
        r.itemIds = {100300};
        r.itemAmounts = {3};
    } else if (h == 10 || h == 15) {
        r.ruby = 50;
        r.minutes = 120;
        for (int id : kSeven) {
            r.itemIds.push_back(id);
            r.itemAmounts.push_back(h == 10 ? 1 : 2);
        }
    }
    return r;
}

// Amounts are totals: 7 is seven items once, 14 is seven items twice.
EventMapPlan::Reward EventMapPlan::Preview(int h) {
    Reward r;
    const int a = h / 5;
    if (a == 0) {
        r.minutes = 60;
        r.itemAmounts = {3};
    } else if (a == 1) {
        r.ruby = 50;
        r.minutes = 120;
        r.itemAmounts = {7};
    } else if (a == 2) {
        r.ruby = 50;
        r.minutes = 120;
        r.itemAmounts = {14};
    }
    return r;
}

int EventMapPlan::ScrollPos(int levelIndex, int n) {
    constexpr int spacing = 227;
    const int k = levelIndex - 1;
    const int row = k / 3;
    // Levels in the first two rows need no scroll. Level 7 of six rows gives 2 * 227 - 213 = 241.
    int pos = k < 6 ? 0 : row * spacing - 213;
    // The last two rows share the end position, 695 for six rows, so the list does not run past
    // its end.
    if (n >= 3 && row >= n - 2) pos = n * spacing - 667;
    return std::max(pos, 0);
}

}  // namespace jambry
