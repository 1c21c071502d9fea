#pragma once
// Saved ownership of one customer look.
#include "engine/Json.h"

namespace jambry {

struct CustomerData {
    int customerId = 0;
    bool isUnlock = false;

    CustomerData() = default;
    CustomerData(int id, bool unlocked) : customerId(id), isUnlock(unlocked) {}
};
JAMBRY_JSON_RECORD(CustomerData, customerId, isUnlock)

}  // namespace jambry
