#pragma once
// Small text helpers: a duration as clock text, a date text as a date.
#include "engine/Clock.h"

#include <string>
#include <string_view>

namespace jambry {

class ToolHelper {
public:
    // "hh:mm:ss" of a duration in seconds: whole days are dropped, fractions of a second too,
    // and a negative part is written "00". Mode 0 is the only layout.
    static std::string GetTextTime(double sec, int mode = 0);

    // The date a "year<sep>month<sep>day" text names, at midnight (local kind). White space around
    // the text and anything after the first blank (a time of day) are ignored. Any unreadable
    // text gives the earliest date, 0001-01-01. The time and field separators are accepted for the
    // callers that pass them; the time of day is never read.
    static engine::DateTime ToDateTime(std::string_view datetime, char dateSpliter = '-', char timeSpliter = ':',
                                       char spliter = ',');
};

}  // namespace jambry
