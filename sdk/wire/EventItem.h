#pragma once
// One analytics event: its name and its parameters. An upload page is a list of these.
#include "engine/Json.h"
#include "sdk/wire/Parameter.h"

#include <optional>
#include <string>
#include <vector>

namespace jambry {

struct EventItem {
    std::string eventName;
    // A record read from the wire without its list has none (written back as nil / null).
    std::optional<std::vector<Parameter>> parameters = std::vector<Parameter>{};

    EventItem() = default;
    explicit EventItem(std::string eventName);
    EventItem(std::string eventName, std::optional<std::vector<Parameter>> parameters);

    // Removes the first parameter with the same name (exact, case-sensitive), then appends this one.
    // An item without a list gets one.
    void AddParameter(Parameter parameter);

    bool operator==(const EventItem&) const = default;
};

JAMBRY_JSON_RECORD(EventItem, eventName, parameters)

// An upload page: events in queue order.
using EventPage = std::vector<EventItem>;

}  // namespace jambry
