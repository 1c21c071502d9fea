#pragma once
// Saved booster stock of one item.
#include "engine/Json.h"

namespace jambry {

struct ItemState {
    int id = 100000;
    int quantity = 0;
    bool hasClaimFree = false;

    ItemState() = default;
    explicit ItemState(int itemId) : id(itemId) {}
    ItemState(int itemId, int itemQuantity) : id(itemId), quantity(itemQuantity) {}
};
JAMBRY_JSON_RECORD(ItemState, id, quantity, hasClaimFree)

}  // namespace jambry
