/*
 * Works out where a points total stands on the tier table and keeps the claim statuses in line
 * with it. Thresholds yields running totals, At finds the current tier in them, and MarkReached
 * uses that result to raise statuses, which AnyClaimable later reads for the red dot. The
 * functions keep no state of their own; what persists is one stored status per track and tile.
 */
#include "rewards/pass/EventPassProgress.h"

#include "core/DataController.h"

#include "engine/Preferences.h"
#include "rewards/pass/EventPassSchedule.h"

#include <algorithm>

namespace jambry {

std::vector<int> EventPassProgress::Thresholds(const ItemEventPassDataDefaults& table) {
    std::vector<int> t;
    t.reserve(table.ItemEventPass.size());
    for (const auto& tier : table.ItemEventPass) t.push_back(tier.ticketRequire);
    return t;
}

// Expects ascending totals. With 10, 25, 45: 10 points give tier 1 with 0 of 15, as a met
// threshold counts as reached; 30 points give tier 2 with 5 of 20; 45 points give all, with now
// and max left at 0.
EventPassProgress::Fill EventPassProgress::At(int p, const std::vector<int>& t) {
    Fill f;
    const int n = static_cast<int>(t.size());
    f.tier = n;
    for (int k = 0; k < n; ++k)
        if (p < t[static_cast<size_t>(k)]) {
            f.tier = k;
            break;
        }
    if (n == 0 || f.tier == n) {
        f.all = true;
        return f;
    }
    const int before = f.tier == 0 ? 0 : t[static_cast<size_t>(f.tier - 1)];
    f.now = p - before;
    f.max = t[static_cast<size_t>(f.tier)] - before;
    return f;
}

// Tiles 0 and 1 both sit at 0, tile 5 at -1163.56, and tile 29 would be at -8144.92 but is held at
// the strip's end.
float EventPassProgress::StripX(int k) { return std::clamp(TileStep * static_cast<float>(1 - k), StripEnd, 0.0f); }

int EventPassProgress::Status(bool vip, int k) {
    const char* prefix = vip ? EventPassSchedule::VIP_STATUS : EventPassSchedule::FREE_STATUS;
    return engine::PlayerPrefs::GetInt(prefix + std::to_string(k), 0);
}

void EventPassProgress::SetStatus(bool vip, int k, int status) {
    const char* prefix = vip ? EventPassSchedule::VIP_STATUS : EventPassSchedule::FREE_STATUS;
    // A mark of the player's save: a claimed tile is written with the reward it paid.
    if (auto* data = DataController::Instance.get()) data->SetMark(prefix + std::to_string(k), status);
    else engine::PlayerPrefs::SetInt(prefix + std::to_string(k), status);
}

std::vector<int> EventPassProgress::MarkReached(int p, const std::vector<int>& t) {
    std::vector<int> changed;
    const Fill f = At(p, t);
    const int reached = f.all ? static_cast<int>(t.size()) : f.tier;
    auto raise = [&changed](bool vip, int k) {
        if (Status(vip, k) != 0) return;
        SetStatus(vip, k, 1);
        // Both tracks of a tile are raised one after the other, so comparing with the last entry
        // is enough to list it once.
        if (changed.empty() || changed.back() != k) changed.push_back(k);
    };
    for (int k = 0; k < reached; ++k) {
        raise(false, k);
        raise(true, k);
    }
    // The chest exists on the gold track alone. At also reports all for an empty table, so that
    // case is excluded here.
    if (f.all && !t.empty()) raise(true, ChestIndex);
    return changed;
}

bool EventPassProgress::AnyClaimable(int n, bool goldPass) {
    // MarkReached raises the gold track whether or not the pass was bought. Those statuses are
    // ignored here until it is, and then earlier tiers count at once.
    for (int k = 0; k < n; ++k)
        if (Status(false, k) == 1 || (goldPass && Status(true, k) == 1)) return true;
    return goldPass && Status(true, ChestIndex) == 1;
}

bool EventPassProgress::NothingLeft(int n, bool goldPass) { return !AnyClaimable(n, goldPass); }

}  // namespace jambry
