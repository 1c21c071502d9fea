#pragma once
// One level definition. The three-entry arrays are indexed by the star tier: the level's saved
// state (finished sub-levels) capped at 2, read at every call. A short array is read clamped and
// an empty one as zero (with an error in the log).
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

struct LevelData {
    int chapter = 1;
    int id = 1;
    int key = 1;  // the level state at which the level grants its key
    std::vector<int> objectiveType{1, 1, 1};  // 1 gold, 2 hearts, 3 dishes
    std::vector<int> objective{10, 10, 10};
    std::vector<int> limitType{1, 1, 1};      // 1 seconds, 2 customers, other: none
    std::vector<int> limit{10, 10, 10};
    std::vector<int> conditionType{1, 1, 1};  // 1 no burned, 2 no thrown, 3 no unserved, other: none
    std::vector<int> experiences{50, 50, 50};
    std::vector<std::string> waves;
    std::vector<std::string> foodSpawnPercents;
    std::vector<float> customerSpeed{0, 0, 0};
    std::vector<int> customerIntervals{5, 5, 4};
    std::vector<int> customerWaitTime{30, 30, 30};

    // The level state of (chapter, id) from DataController (0 without one) and its tier.
    int LevelState() const;
    int Tier() const;

    int ObjectiveType() const;
    int Objective() const;
    int LimitType() const;
    int Limit() const;
    int ConditionType() const;
    int GetRewardExperience() const;
    std::string GetCurrentWave() const;
    std::string GetFoodSpawnPercent() const;
    float GetCustomerSpeed() const;
    int GetCustomerAppearInterval() const;
    // The tier's wait, 5 s less for a pro player and 5 s more for a novice.
    int GetCustomerWaitTime() const;
    bool IsKeyGranted() const { return LevelState() >= key; }
    bool IsJustGrantKey() const { return LevelState() == key; }

    // "level_" + chapter + "_" + id
    static std::string Key(int chapter, int levelId);
};
JAMBRY_JSON_RECORD(LevelData, chapter, id, key, objectiveType, objective, limitType, limit, conditionType, experiences,
                   waves, foodSpawnPercents, customerSpeed, customerIntervals, customerWaitTime)

}  // namespace jambry
