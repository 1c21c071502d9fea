#include "core/RestaurantData.h"

#include "core/DataController.h"
#include "core/TextParse.h"

namespace jambry {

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
    auto* m = GetMachine(machineId);
    return m ? m->machineName : std::string();
}
float RestaurantData::GetWorkTime(int machineId) const {
    auto* m = GetMachine(machineId);
    return m ? m->WorkTime() : 0.0f;
}
float RestaurantData::GetNextLevelWorkTime(int machineId) const {
    auto* m = GetMachine(machineId);
    return m ? m->NextLevelWorkTime() : 0.0f;
}
int RestaurantData::GetMachineUpgradeCost(int machineId) const {
    auto* m = GetMachine(machineId);
    return m ? m->UpgradePrice() : 0;
}
int RestaurantData::GetMachineUpgradeExp(int machineId) const {
    auto* m = GetMachine(machineId);
    return m ? m->RewardExp() : 0;
}
int RestaurantData::GetMachineCount(int machineId) const {
    auto* m = GetMachine(machineId);
    return m ? m->MachineCount() : 0;
}
int RestaurantData::GetNextLevelMachineCount(int machineId) const {
    auto* m = GetMachine(machineId);
    return m ? m->NextLevelMachineCount() : 0;
}
std::string RestaurantData::GetIngredientName(int ingredientId) const {
    auto* i = GetIngredient(ingredientId);
    return i ? i->ingredientName : std::string();
}
int RestaurantData::GetCurrentIngredientValue(int ingredientId) const {
    auto* i = GetIngredient(ingredientId);
    return i ? i->Gold() : 0;
}
int RestaurantData::GetUpgradeIngredientValue(int ingredientId) const {
    auto* i = GetIngredient(ingredientId);
    return i ? i->GetUpgradedGoldValue() : 0;
}
int RestaurantData::GetIngredientUpgradeExp(int ingredientId) const {
    auto* i = GetIngredient(ingredientId);
    return i ? i->RewardExp() : 0;
}
int RestaurantData::GetIngredientUpgradeCost(int ingredientId) const {
    auto* i = GetIngredient(ingredientId);
    return i ? i->UpgradePrice() : 0;
}

int RestaurantData::Recommend(Kind kind) const {
    auto* dc = DataController::Instance.get();
    for (const auto& entry : TextParse::Split(shopUpgradeProgress, '-')) {
        auto parts = TextParse::Split(entry, '_');
        if (parts.size() < 2) continue;
        auto id = TextParse::Int(parts[0]);
        auto target = TextParse::Int(parts[1]);
        if (!id || !target) continue;
        bool machine = IsMachineId(*id);
        if (kind == Kind::IngredientsOnly && machine) continue;
        if (kind == Kind::MachinesOnly && !machine) continue;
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
