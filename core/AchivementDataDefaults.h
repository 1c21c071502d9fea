#pragma once
// The configured achievement table, {"Achivement":[...]}.
#include "core/AchivementDataDefault.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct AchivementDataDefaults {
    std::vector<AchivementDataDefault> Achivement;
};
JAMBRY_JSON_RECORD(AchivementDataDefaults, Achivement)

}  // namespace jambry
