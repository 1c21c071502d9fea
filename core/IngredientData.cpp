/*
 * Turns the ingredient's current level, asked for afresh on each call, into values from its
 * per-level arrays.
 */
#include "core/IngredientData.h"

#include "core/DataController.h"
#include "core/LevelArray.h"

#include <algorithm>

namespace jambry {

int IngredientData::CurrentLevel() const {
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetIngredientLevel(id) : 1;
}

int IngredientData::Gold() const { return LevelArray::At(golds, CurrentLevel() - 1, "golds", id); }

// Looks one level past Gold: at level 1 it reads golds[1] where Gold reads golds[0]; at level 3
// both read golds[2].
int IngredientData::GetUpgradedGoldValue() const {
    return LevelArray::At(golds, std::min(CurrentLevel(), 2), "golds", id);
}

int IngredientData::UpgradePrice() const {
    int l = CurrentLevel();
    // Levels 1 and 2 read entries 1 and 2; from level 3 the array is not consulted.
    if (l > 2) return 1000000;
    return LevelArray::At(upgradePrices, l, "upgradePrices", id);
}

int IngredientData::RewardExp() const { return LevelArray::At(rewardExps, CurrentLevel(), "rewardExps", id); }

}  // namespace jambry
