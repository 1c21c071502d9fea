#pragma once
#include "engine/Json.h"

namespace jambry {

// The hub's no-internet notice switch and the level from which it applies ("internet_config").
struct CheckInternetConfigData {
    bool isCheck = true;
    int chapter = 1;
    int level = 5;
};
JAMBRY_JSON_RECORD(CheckInternetConfigData, isCheck, chapter, level)

}  // namespace jambry
