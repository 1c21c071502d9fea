#pragma once
// Names of the offline files: event files "yyyyMMdd_HHmmss_fff.jsonl" (UTC time of writing, the
// only record of a file's age) and failed-login files "yyyy-MM-dd.jsonl" (UTC date).
#include "engine/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace jambry {

class EventFileName {
public:
    static std::string ForEvents(engine::DateTime utc);
    static std::string ForLogin(engine::DateTime utc);
    // The time in a stem that is exactly "yyyyMMdd_HHmmss_fff" with valid fields; else nullopt.
    static std::optional<engine::DateTime> ParseEventStem(std::string_view stem);
};

}  // namespace jambry
