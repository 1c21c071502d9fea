/*
 * Picks a level's current values from its per-tier arrays. Each getter asks DataController for the
 * saved state again through Tier, so once a win raises that state the same getter answers for the
 * next tier. Code that needs the values of the round just played must read them before the state
 * changes.
 */
#include "core/LevelData.h"

#include "core/DataController.h"
#include "core/LevelArray.h"
#include "core/PlayerClassifyController.h"

#include <algorithm>

namespace jambry {

int LevelData::LevelState() const {
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetLevelState(chapter, id) : 0;
}

// States 0, 1 and 2 map to themselves; a finished level at state 3 keeps using entry 2.
int LevelData::Tier() const { return std::clamp(LevelState(), 0, 2); }

// The same text serves as the remote configuration key and the asset name, so changing its form
// breaks both lookups.
std::string LevelData::Key(int chapter, int levelId) {
    return "level_" + std::to_string(chapter) + "_" + std::to_string(levelId);
}

int LevelData::ObjectiveType() const { return LevelArray::At(objectiveType, Tier(), "objectiveType", id); }
int LevelData::Objective() const { return LevelArray::At(objective, Tier(), "objective", id); }
int LevelData::LimitType() const { return LevelArray::At(limitType, Tier(), "limitType", id); }
int LevelData::Limit() const { return LevelArray::At(limit, Tier(), "limit", id); }
int LevelData::ConditionType() const { return LevelArray::At(conditionType, Tier(), "conditionType", id); }
int LevelData::GetRewardExperience() const { return LevelArray::At(experiences, Tier(), "experiences", id); }
// For text arrays the empty-array fallback is an empty string, not a zero.
std::string LevelData::GetCurrentWave() const { return LevelArray::At(waves, Tier(), "waves", id); }
std::string LevelData::GetFoodSpawnPercent() const {
    return LevelArray::At(foodSpawnPercents, Tier(), "foodSpawnPercents", id);
}
float LevelData::GetCustomerSpeed() const { return LevelArray::At(customerSpeed, Tier(), "customerSpeed", id); }
int LevelData::GetCustomerAppearInterval() const {
    return LevelArray::At(customerIntervals, Tier(), "customerIntervals", id);
}

int LevelData::GetCustomerWaitTime() const {
    int wait = LevelArray::At(customerWaitTime, Tier(), "customerWaitTime", id);
    // The player tier is separate from the star tier that picked the entry. A wait of 30 becomes
    // 25 for player tier 1 and 35 for -1.
    int tier = PlayerClassifyController::GetPlayerTier();
    if (tier == 1) return wait - 5;
    if (tier == -1) return wait + 5;
    return wait;
}

}  // namespace jambry
