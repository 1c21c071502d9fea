#pragma once
#include "engine/Json.h"

namespace jambry {

// The customer-skin shop switch and the level from which it shows ("customer_panel_config").
struct CustomerPanelConfig {
    bool isActive = false;
    int chapter = 0;
    int level = 0;
};
JAMBRY_JSON_RECORD(CustomerPanelConfig, isActive, chapter, level)

}  // namespace jambry
