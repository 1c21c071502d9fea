#pragma once
// Content lines of the seasonal packs: fourteen alike records of an item id and an amount, kept as
// distinct types because the pack records name them one by one.
#include "engine/Json.h"

namespace jambry {

#define JAMBRY_ITEMS_PACK(Name)                                              \
    struct Name {                                                            \
        int itemId = 0;                                                      \
        int itemQuantity = 0;                                                \
        Name() = default;                                                    \
        Name(int id, int quantity) : itemId(id), itemQuantity(quantity) {}   \
    };                                                                       \
    JAMBRY_JSON_RECORD(Name, itemId, itemQuantity)

JAMBRY_ITEMS_PACK(ItemsPack)
JAMBRY_ITEMS_PACK(ItemsPackWomenDay)
JAMBRY_ITEMS_PACK(ItemsPackEarthDay)
JAMBRY_ITEMS_PACK(ItemsPackEasterDay)
JAMBRY_ITEMS_PACK(ItemsPackFatherDay)
JAMBRY_ITEMS_PACK(ItemsPackMotherDay)
JAMBRY_ITEMS_PACK(ItemsPackBlackFriDay)
JAMBRY_ITEMS_PACK(ItemsPackCheeseDay)
JAMBRY_ITEMS_PACK(ItemsPackHalloweenDay)
JAMBRY_ITEMS_PACK(ItemsPackChefDay)
JAMBRY_ITEMS_PACK(ItemsPackLammasDay)
JAMBRY_ITEMS_PACK(ItemsPackSingleDay)
JAMBRY_ITEMS_PACK(ItemsPackThanksDay)
JAMBRY_ITEMS_PACK(ItemsPackUsDay)

#undef JAMBRY_ITEMS_PACK

}  // namespace jambry
