#pragma once
#include "core/ItemFreeDefaults.h"
#include "core/ItemVipDefaults.h"
#include "engine/Json.h"

namespace jambry {

// One season-pass step: the points it needs and its free and paid rewards.
struct ItemEventPassDataDefault {
    int ticketRequire = 0;
    ItemFreeDefaults itemFree;
    ItemVipDefaults itemVip;
};
JAMBRY_JSON_RECORD(ItemEventPassDataDefault, ticketRequire, itemFree, itemVip)

}  // namespace jambry
