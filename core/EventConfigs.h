#pragma once
// The weekly event restaurant switches ("event_config"): entry 0 chapter 51, entry 1 chapter 52.
#include "core/EventConfig.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct EventConfigs {
    std::vector<EventConfig> eventConfig;
};
JAMBRY_JSON_RECORD(EventConfigs, eventConfig)

}  // namespace jambry
