#pragma once
// Saved progress of one achievement.
#include "engine/Json.h"

#include <string>
#include <utility>

namespace jambry {

struct AchivementData {
    std::string id;
    int CurrentValue = 0;
    int idDone = 0;  // tiers claimed, 0 to 3

    AchivementData() = default;
    explicit AchivementData(std::string achivementId) : id(std::move(achivementId)) {}
};
JAMBRY_JSON_RECORD(AchivementData, id, CurrentValue, idDone)

}  // namespace jambry
