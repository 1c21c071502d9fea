#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// The Christmas art window of the configuration: switched on, first day, end day (not included).
struct ChristmasDataUI {
    bool open = false;
    std::string day_start;
    std::string day_end;
};
JAMBRY_JSON_RECORD(ChristmasDataUI, open, day_start, day_end)

// "christmas_ui_calendar".
struct ChristmasCalendarData {
    ChristmasDataUI christmas_ui;
};
JAMBRY_JSON_RECORD(ChristmasCalendarData, christmas_ui)

}  // namespace jambry
