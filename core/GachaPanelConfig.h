#pragma once
#include "engine/Json.h"

namespace jambry {

// The gacha switch and the level from which it shows ("gacha_panel_config").
struct GachaPanelConfig {
    bool isActive = false;
    int chapter = 0;
    int level = 0;
};
JAMBRY_JSON_RECORD(GachaPanelConfig, isActive, chapter, level)

}  // namespace jambry
