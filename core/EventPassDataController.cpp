/*
 * Holds the season pass settings, which keep their defaults until LoadDefaultEventPassData is
 * called, and turns the opening level's text into two numbers.
 */
#include "core/EventPassDataController.h"

#include "core/ConfigSource.h"
#include "core/SingletonSlot.h"
#include "core/TextParse.h"
#include "engine/GameObject.h"

namespace jambry {

void EventPassDataController::Awake() { SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject); }

void EventPassDataController::LoadDefaultEventPassData() {
    eventPassData = ConfigSource::Load<EventPassData>("event_pass_data");
}

std::pair<int, int> EventPassDataController::GetLevelOpenEvent() const {
    auto parts = TextParse::Split(eventPassData.level, '_');
    if (parts.size() >= 2) {
        auto c = TextParse::Int(parts[0]);
        auto l = TextParse::Int(parts[1]);
        if (c && l) return {*c, *l};
    }
    // Reached when there are fewer than two parts or either fails to parse; "3_7" has already
    // returned {3, 7}.
    return {2, 5};
}

}  // namespace jambry
