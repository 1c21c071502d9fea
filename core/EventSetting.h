#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// The window and opening level of one seasonal offer family. The default times name no real
// date when read year/month/day, so a setting without times has an empty window.
struct EventSetting {
    bool eventPack = true;
    std::string timeStart = "8/2/2023";
    std::string timeEnd = "22/2/2023";
    int chapter = 1;
    int level = 4;
};
JAMBRY_JSON_RECORD(EventSetting, eventPack, timeStart, timeEnd, chapter, level)

}  // namespace jambry
