#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// The season pass settings ("event_pass_data").
struct EventPassData {
    std::string nameEvent;
    bool active = false;
    std::string level;  // "chapter_level" of the level that opens the pass
    int time = 0;
    std::string dayStart;
    std::string dayEnd;
};
JAMBRY_JSON_RECORD(EventPassData, nameEvent, active, level, time, dayStart, dayEnd)

}  // namespace jambry
