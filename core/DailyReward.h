#pragma once
#include "engine/Json.h"

namespace jambry {

// One step of a reward track: an item id and an amount.
struct DailyReward {
    int ItemID = 0;
    int Quantity = 0;
};
JAMBRY_JSON_RECORD(DailyReward, ItemID, Quantity)

}  // namespace jambry
