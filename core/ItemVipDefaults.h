#pragma once
#include "core/Item.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

// The paid rewards of a season-pass step.
struct ItemVipDefaults {
    std::vector<Item> items;
};
JAMBRY_JSON_RECORD(ItemVipDefaults, items)

}  // namespace jambry
