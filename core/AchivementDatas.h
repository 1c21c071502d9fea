#pragma once
// The saved achievement list.
#include "core/AchivementData.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct AchivementDatas {
    std::vector<AchivementData> ListAchivementData;
};
JAMBRY_JSON_RECORD(AchivementDatas, ListAchivementData)

}  // namespace jambry
