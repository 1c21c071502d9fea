#pragma once
// One ingredient of a restaurant, with its values by ingredient level.
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

struct IngredientData {
    int id = 0;
    std::string ingredientName;
    int level = 0;   // starting level
    int unlock = 0;  // level id from which the ingredient is available
    std::vector<int> golds;
    std::vector<int> upgradePrices;
    std::vector<int> rewardExps;

    bool IsUnlocked(int highestLevel) const { return highestLevel >= unlock; }
    // The ingredient's current level comes from DataController::GetIngredientLevel (1 without one).
    int CurrentLevel() const;
    int Gold() const;
    int GetUpgradedGoldValue() const;
    int UpgradePrice() const;
    int RewardExp() const;
};
JAMBRY_JSON_RECORD(IngredientData, id, ingredientName, level, unlock, golds, upgradePrices, rewardExps)

}  // namespace jambry
