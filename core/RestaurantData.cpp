/*
 * Answers questions about one restaurant's machines and ingredients by id, and picks the next
 * upgrade to recommend. The getters search the lists through OnMachine or OnIngredient, which
 * apply a small function to the record found or return the fallback. Recommend instead reads
 * shopUpgradeProgress from left to right and compares its targets with the levels held by
 * DataController.
 */
#include "core/RestaurantData.h"

#include "core/DataController.h"
#include "core/TextParse.h"

namespace jambry {

// The pointer leads into the machines list, so it holds only until that list is changed. If an id
// occurs twice, the first record wins.
const MachineData* RestaurantData::GetMachine(int machineId) const {
    for (const auto& m : machines)
        if (m.id == machineId) return &m;
    return nullptr;
}

const IngredientData* RestaurantData::GetIngredient(int ingredientId) const {
    for (const auto& i : ingredients)
        if (i.id == ingredientId) return &i;
    return nullptr;
}

std::string RestaurantData::GetMachineName(int machineId) const {
    return OnMachine(machineId, std::string(), [](const MachineData& x) { return x.machineName; });
}
// The fallback's type is also the helper's return type, so it must be 0.0f: a plain 0 would make
// it int and cut 2.5 seconds to 2.
float RestaurantData::GetWorkTime(int machineId) const {
    return OnMachine(machineId, 0.0f, [](const MachineData& x) { return x.WorkTime(); });
}
float RestaurantData::GetNextLevelWorkTime(int machineId) const {
    return OnMachine(machineId, 0.0f, [](const MachineData& x) { return x.NextLevelWorkTime(); });
}
int RestaurantData::GetMachineUpgradeCost(int machineId) const {
    return OnMachine(machineId, 0, [](const MachineData& x) { return x.UpgradePrice(); });
}
int RestaurantData::GetMachineUpgradeExp(int machineId) const {
    return OnMachine(machineId, 0, [](const MachineData& x) { return x.RewardExp(); });
}
int RestaurantData::GetMachineCount(int machineId) const {
    return OnMachine(machineId, 0, [](const MachineData& x) { return x.MachineCount(); });
}
int RestaurantData::GetNextLevelMachineCount(int machineId) const {
    return OnMachine(machineId, 0, [](const MachineData& x) { return x.NextLevelMachineCount(); });
}
std::string RestaurantData::GetIngredientName(int ingredientId) const {
    return OnIngredient(ingredientId, std::string(), [](const IngredientData& x) { return x.ingredientName; });
}
int RestaurantData::GetCurrentIngredientValue(int ingredientId) const {
    return OnIngredient(ingredientId, 0, [](const IngredientData& x) { return x.Gold(); });
}
int RestaurantData::GetUpgradeIngredientValue(int ingredientId) const {
    return OnIngredient(ingredientId, 0, [](const IngredientData& x) { return x.GetUpgradedGoldValue(); });
}
int RestaurantData::GetIngredientUpgradeExp(int ingredientId) const {
    return OnIngredient(ingredientId, 0, [](const IngredientData& x) { return x.RewardExp(); });
}
int RestaurantData::GetIngredientUpgradeCost(int ingredientId) const {
    return OnIngredient(ingredientId, 0, [](const IngredientData& x) { return x.UpgradePrice(); });
}

// Returns the first entry whose target is above the current level. For "11_2-25_3", with 11 at
// level 2 and 25 at level 1, the first is met and 25 is returned.
int RestaurantData::Recommend(Kind kind) const {
    auto* dc = DataController::Instance.get();
    for (const auto& entry : TextParse::Split(shopUpgradeProgress, '-')) {
        auto parts = TextParse::Split(entry, '_');
        if (parts.size() < 2) continue;
        auto id = TextParse::Int(parts[0]);
        auto target = TextParse::Int(parts[1]);
        // An entry with an unreadable number is skipped, so it does not block those after it.
        if (!id || !target) continue;
        // An id that is not in the machines list is taken as an ingredient.
        bool machine = IsMachineId(*id);
        if (kind == Kind::IngredientsOnly && machine) continue;
        if (kind == Kind::MachinesOnly && !machine) continue;
        // Without player data each id counts as level 1, so the first entry with a target of 2 or
        // more is chosen.
        int current = 1;
        if (dc) current = machine ? dc->GetMachineLevel(*id) : dc->GetIngredientLevel(*id);
        if (current < *target) return *id;
    }
    return -1;
}

int RestaurantData::GetRecommendUpgradeId() const { return Recommend(Kind::Any); }
int RestaurantData::GetRecommendIngredientUpgradeId() const { return Recommend(Kind::IngredientsOnly); }
int RestaurantData::GetRecommendMachineUpgradeId() const { return Recommend(Kind::MachinesOnly); }

}  // namespace jambry
