#pragma once
// One restaurant: its scene, key requirement, stage locks, stations and ingredients.
#include "core/IngredientData.h"
#include "core/MachineData.h"
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

struct RestaurantData {
    int id = 0;
    std::string restaurantName = "Breakfast Cafe";
    std::string sceneName = "Restaurant1";
    int keyRequired = 15;
    std::string shopUpgradeProgress;     // "id_level-id_level-..."
    std::vector<int> levelProgressLock;  // ascending; the last entry is the number of levels
    std::vector<IngredientData> ingredients;
    std::vector<MachineData> machines;

    const MachineData* GetMachine(int machineId) const;
    const IngredientData* GetIngredient(int ingredientId) const;
    bool IsMachineId(int machineId) const { return GetMachine(machineId) != nullptr; }

    // Pass-throughs to the record of the id; an id of another restaurant reads as empty or 0.
    std::string GetMachineName(int machineId) const;
    float GetWorkTime(int machineId) const;
    float GetNextLevelWorkTime(int machineId) const;
    int GetMachineUpgradeCost(int machineId) const;
    int GetMachineUpgradeExp(int machineId) const;
    int GetMachineCount(int machineId) const;
    int GetNextLevelMachineCount(int machineId) const;
    std::string GetIngredientName(int ingredientId) const;
    int GetCurrentIngredientValue(int ingredientId) const;
    int GetUpgradeIngredientValue(int ingredientId) const;
    int GetIngredientUpgradeExp(int ingredientId) const;
    int GetIngredientUpgradeCost(int ingredientId) const;

    // The next recommended upgrade of shopUpgradeProgress, or -1.
    int GetRecommendUpgradeId() const;
    int GetRecommendIngredientUpgradeId() const;
    int GetRecommendMachineUpgradeId() const;

private:
    template <class R, class F>
    R OnMachine(int id, R fallback, F f) const {
        auto* m = GetMachine(id);
        return m ? f(*m) : fallback;
    }
    template <class R, class F>
    R OnIngredient(int id, R fallback, F f) const {
        auto* i = GetIngredient(id);
        return i ? f(*i) : fallback;
    }
    enum class Kind { Any, IngredientsOnly, MachinesOnly };
    int Recommend(Kind kind) const;
};
JAMBRY_JSON_RECORD(RestaurantData, id, restaurantName, sceneName, keyRequired, shopUpgradeProgress, levelProgressLock,
                   ingredients, machines)

}  // namespace jambry
