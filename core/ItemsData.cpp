/*
 * Answers questions about boosters by item id, with a linear search through the table and the
 * unlock rules of ItemData. An unknown id gives each query's own neutral answer instead of an
 * error.
 */
#include "core/ItemsData.h"

#include "engine/Random.h"

namespace jambry {

// With duplicate ids the first entry wins. The pointer refers into items and is invalid once that
// vector is reallocated or the entry removed.
const ItemData* ItemsData::GetItemDataById(int itemId) const {
    for (const auto& i : items)
        if (i.id == itemId) return &i;
    return nullptr;
}

std::string ItemsData::GetItemName(int itemId) const {
    auto* i = GetItemDataById(itemId);
    return i ? i->itemName : std::string();
}

int ItemsData::GetItemCost(int itemId) const {
    auto* i = GetItemDataById(itemId);
    return i ? i->cost : -1;
}

bool ItemsData::IsItemUnlock(int itemId) const {
    auto* i = GetItemDataById(itemId);
    return i && i->IsUnlock();
}

bool ItemsData::IsItemAppear(int itemId) const {
    auto* i = GetItemDataById(itemId);
    return i && i->IsAppear();
}

std::optional<std::string> ItemsData::GetItemUnlockLevel(int itemId) const {
    auto* i = GetItemDataById(itemId);
    // Null means an unknown id; a known item whose unlock text has no second part gives an empty
    // string instead.
    if (!i) return std::nullopt;
    return i->GetUnlockLevelName();
}

int ItemsData::GetUnlockChapter(int itemId) const {
    auto* i = GetItemDataById(itemId);
    return i ? i->GetUnlockChapter() : 0;
}

std::optional<std::string> ItemsData::GetItemUnlockMessage(int itemId) const {
    auto* i = GetItemDataById(itemId);
    if (!i) return std::nullopt;
    return i->GetItemUnlockMessage();
}

int ItemsData::GetRandomItemId() const {
    std::vector<int> unlocked;
    for (const auto& i : items)
        if (i.IsUnlock()) unlocked.push_back(i.id);
    if (unlocked.empty()) return 0;
    // The upper bound is the count itself, so this relies on Range leaving it out: three unlocked
    // items draw index 0, 1 or 2.
    return unlocked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(unlocked.size())))];
}

}  // namespace jambry
