#pragma once
// A configured achievement: targets and ruby rewards of its three tiers.
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

struct AchivementDataDefault {
    std::string id;
    std::string AchivementName;
    std::string AchivementDes;
    std::vector<int> Target;
    std::vector<int> Reward;
};
JAMBRY_JSON_RECORD(AchivementDataDefault, id, AchivementName, AchivementDes, Target, Reward)

}  // namespace jambry
