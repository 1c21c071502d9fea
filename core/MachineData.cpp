/*
 * Looks up a station's values for its current level, which counts from 1: counts and work times
 * sit at level - 1, while upgrade prices and reward experience sit at the level itself.
 */
#include "core/MachineData.h"

#include "core/DataController.h"
#include "core/LevelArray.h"

#include <algorithm>

namespace jambry {

int MachineData::CurrentLevel() const {
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetMachineLevel(id) : 1;
}

int MachineData::MachineCount() const { return LevelArray::At(machineCounts, CurrentLevel() - 1, "machineCounts", id); }

// The next level's index equals the current level, capped at 2, so a level 3 station reports its
// own count again.
int MachineData::NextLevelMachineCount() const {
    return LevelArray::At(machineCounts, std::min(CurrentLevel(), 2), "machineCounts", id);
}

float MachineData::WorkTime() const { return LevelArray::At(workTimes, CurrentLevel() - 1, "workTimes", id); }

float MachineData::NextLevelWorkTime() const {
    return LevelArray::At(workTimes, std::min(CurrentLevel(), 2), "workTimes", id);
}

int MachineData::UpgradePrice() const {
    int l = CurrentLevel();
    // No upgrade follows level 3, so a fixed price stands in and the table is not read.
    if (l > 2) return 10000000;
    return LevelArray::At(upgradePrices, l, "upgradePrices", id);
}

int MachineData::RewardExp() const { return LevelArray::At(rewardExps, CurrentLevel(), "rewardExps", id); }

}  // namespace jambry
