#pragma once
// One cooking station kind of a restaurant, with its values by station level.
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

struct MachineData {
    int id = 0;
    std::string machineName;
    int level = 1;   // starting level
    int unlock = 1;  // level id of the restaurant from which the station is available
    std::vector<int> machineCounts{1, 2, 3};
    std::vector<float> workTimes;
    std::vector<int> upgradePrices;
    std::vector<int> rewardExps;

    bool IsUnlocked(int highestLevel) const { return highestLevel >= unlock; }
    // The station's current level comes from DataController::GetMachineLevel (1 without one).
    int CurrentLevel() const;
    int MachineCount() const;
    int NextLevelMachineCount() const;
    float WorkTime() const;
    float NextLevelWorkTime() const;
    int UpgradePrice() const;
    int RewardExp() const;
};
JAMBRY_JSON_RECORD(MachineData, id, machineName, level, unlock, machineCounts, workTimes, upgradePrices, rewardExps)

}  // namespace jambry
