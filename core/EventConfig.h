#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// The switch of one weekly event restaurant.
struct EventConfig {
    std::string eventName;
    bool isActive = false;
};
JAMBRY_JSON_RECORD(EventConfig, eventName, isActive)

}  // namespace jambry
