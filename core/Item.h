#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// One reward of a season-pass step.
struct Item {
    std::string typeReward;
    int number = 0;
};
JAMBRY_JSON_RECORD(Item, typeReward, number)

}  // namespace jambry
