#pragma once
// The booster item table ("item_config").
#include "core/ItemData.h"
#include "engine/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace jambry {

struct ItemsData {
    std::vector<ItemData> items;

    const ItemData* GetItemDataById(int itemId) const;
    std::string GetItemName(int itemId) const;   // "" for an unknown id
    int GetItemCost(int itemId) const;           // -1 for an unknown id
    bool IsItemUnlock(int itemId) const;
    bool IsItemAppear(int itemId) const;
    std::optional<std::string> GetItemUnlockLevel(int itemId) const;
    int GetUnlockChapter(int itemId) const;      // 0 for an unknown id
    std::optional<std::string> GetItemUnlockMessage(int itemId) const;
    // A uniformly drawn unlocked item id; 0 when none is unlocked.
    int GetRandomItemId() const;
};
JAMBRY_JSON_RECORD(ItemsData, items)

}  // namespace jambry
