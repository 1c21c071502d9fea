#pragma once
// Small text helpers: a duration as clock text, a date text as a date.
#include "engine/Clock.h"

#include <string>
#include <string_view>

namespace jambry {

class ToolHelper {
public:
    // "hh:mm:ss" of a duration in seconds: whole days are dropped, fractions of a second too,
    // and a negative part is written "00".
    static std::string GetTextTime(double sec);

    // The date a "year<sep>month<sep>day" text names, at midnight (local kind). White space around
    // the text and anything after the first blank (a time of day) are ignored. Any unreadable
    // text gives the earliest date, 0001-01-01.
    static engine::DateTime ToDateTime(std::string_view datetime, char dateSpliter = '-');
};

}  // namespace jambry
