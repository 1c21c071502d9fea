#pragma once
#include "engine/Json.h"

namespace jambry {

// One level that offers a free booster.
struct FreeBoostLevel {
    int chapter = 0;
    int id = 0;
    int time = 0;
};
JAMBRY_JSON_RECORD(FreeBoostLevel, chapter, id, time)

}  // namespace jambry
