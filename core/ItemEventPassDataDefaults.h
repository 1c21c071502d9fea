#pragma once
// The season-pass step table ("item_event_pass_data").
#include "core/ItemEventPassDataDefault.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct ItemEventPassDataDefaults {
    std::vector<ItemEventPassDataDefault> ItemEventPass;
};
JAMBRY_JSON_RECORD(ItemEventPassDataDefaults, ItemEventPass)

}  // namespace jambry
