/*
 * Loads the season-pass tiers, checks them through Validate and cuts the table to TierCount
 * entries, after which lookups go by zero-based position. Until the load has run the table is
 * empty and every lookup gives null.
 */
#include "core/ItemEventPassDataController.h"

#include "core/ConfigSource.h"
#include "core/SingletonSlot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <fmt/format.h>

namespace jambry {

void ItemEventPassDataController::Awake() { SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject); }

void ItemEventPassDataController::LoadDefaultItemEventPassData() {
    itemEventPassDataDefaults = ConfigSource::Load<ItemEventPassDataDefaults>("item_event_pass_data", &Validate);
    auto& tiers = itemEventPassDataDefaults.ItemEventPass;
    if (tiers.size() > static_cast<size_t>(TierCount)) {
        engine::Log::Warning("Season pass: {} tiers configured; the first {} are used", tiers.size(), TierCount);
        // Validate lets longer tables through, so the surplus is cut here; with 30 tiers the last
        // valid position is 29.
        tiers.resize(static_cast<size_t>(TierCount));
    }
}

std::optional<std::string> ItemEventPassDataController::Validate(const ItemEventPassDataDefaults& table) {
    const auto& tiers = table.ItemEventPass;
    if (tiers.size() < static_cast<size_t>(TierCount))
        return fmt::format("{} tiers, {} needed", tiers.size(), TierCount);
    // Starting at 0 makes the first threshold prove itself positive by the same comparison that
    // keeps the rest rising. Thresholds 10, 20, 20 fail at the third tier, because 20 is not above
    // 20.
    int last = 0;
    // Tiers past TierCount are not examined, since the loader drops them.
    for (size_t k = 0; k < static_cast<size_t>(TierCount); ++k) {
        if (tiers[k].ticketRequire <= last)
            return fmt::format("tier {} needs {} points, not more than the tier before ({})", k + 1,
                               tiers[k].ticketRequire, last);
        last = tiers[k].ticketRequire;
        if (tiers[k].itemFree.items.empty() || tiers[k].itemVip.items.empty())
            return fmt::format("tier {} has no free or no gold reward", k + 1);
    }
    return std::nullopt;
}

const ItemEventPassDataDefault* ItemEventPassDataController::GetItemEventPassData(int itemID) const {
    const auto& steps = itemEventPassDataDefaults.ItemEventPass;
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (itemID < 0 || static_cast<size_t>(itemID) >= steps.size()) return nullptr;
    return &steps[static_cast<size_t>(itemID)];
}

}  // namespace jambry
