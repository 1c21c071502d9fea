#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// Shop test switches; nothing fills it (the shop switch is read as a bare value).
struct ABTestShop {
    std::string showshop;
    std::string rewardwin;
};
JAMBRY_JSON_RECORD(ABTestShop, showshop, rewardwin)

}  // namespace jambry
