/*
 * Builds events and adds parameters to them, a newly added one taking the place of an earlier one
 * with its name.
 */
#include "sdk/wire/EventItem.h"

#include <algorithm>

namespace jambry {

EventItem::EventItem(std::string name) : eventName(std::move(name)) {}

EventItem::EventItem(std::string name, std::optional<std::vector<Parameter>> params)
    : eventName(std::move(name)), parameters(std::move(params)) {}

void EventItem::AddParameter(Parameter parameter) {
    if (!parameters) parameters.emplace();
    auto& list = *parameters;
    auto it = std::find_if(list.begin(), list.end(), [&](const Parameter& p) { return p.name == parameter.name; });
    // The replacement moves to the end: [a, b] plus a new a becomes [b, a].
    if (it != list.end()) list.erase(it);
    list.push_back(std::move(parameter));
}

}  // namespace jambry
