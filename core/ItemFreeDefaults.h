#pragma once
#include "core/Item.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

// The free rewards of a season-pass step.
struct ItemFreeDefaults {
    std::vector<Item> items;
};
JAMBRY_JSON_RECORD(ItemFreeDefaults, items)

}  // namespace jambry
