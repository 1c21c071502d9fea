#pragma once
// The development option --clock: an ISO-8601 date and time the game clock is set to at start-up
// (it runs on from there), so that the dated features (the season pass, the event restaurants'
// weeks, the Christmas window) can be seen and tested on any day.
#include "engine/Clock.h"

#include <optional>
#include <string>

namespace jambry {

class ClockOption {
public:
    // "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a blank may stand for the "T"),
    // then optionally "Z" or an offset "+HH:MM", "-HH:MM", "+HHMM", "+HH". Without a zone the time is
    // the local wall-clock time. The result is UTC; nullopt for anything else, including dates
    // outside 2000-01-01 .. 9999-12-30 and impossible days (30 February).
    static std::optional<engine::DateTime> Parse(const std::string& text);
    // Moves the game clock so that it reads utc now (an offset over the system clock).
    static void Apply(engine::DateTime utc);
};

}  // namespace jambry
