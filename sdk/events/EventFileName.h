#pragma once
// Names of the offline files: event files "yyyyMMdd_HHmmss_fff_<batch id>.jsonl" (UTC time of
// writing, the only record of a file's age, and the id of the page the file holds; files written
// before pages had ids lack the "_<batch id>" part) and failed-login files "yyyy-MM-dd.jsonl" (UTC
// date).
#include "engine/Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace jambry {

class EventFileName {
public:
    // Without a batch id: the older name form.
    static std::string ForEvents(engine::DateTime utc, std::string_view batchId = {});
    static std::string ForLogin(engine::DateTime utc);
    // The time in a stem that is exactly "yyyyMMdd_HHmmss_fff" with valid fields, optionally
    // followed by "_" and a batch id; else nullopt.
    static std::optional<engine::DateTime> ParseEventStem(std::string_view stem);
    // The batch id in such a stem, if it has one.
    static std::optional<std::string> BatchIdOf(std::string_view stem);
};

}  // namespace jambry
