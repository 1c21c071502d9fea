#pragma once
// One row of a gacha machine's prize table: the item, its weight among the machine's prizes and
// the quantity range (both ends inclusive).
#include "engine/Json.h"

namespace jambry {

struct GachaQuantityRange {
    int x = 1;  // smallest quantity
    int y = 1;  // largest quantity
};
JAMBRY_JSON_RECORD(GachaQuantityRange, x, y)

struct GachaReward {
    int itemId = 0;
    float dropRate = 0;
    GachaQuantityRange quantityRange;
};
JAMBRY_JSON_RECORD(GachaReward, itemId, dropRate, quantityRange)

}  // namespace jambry
