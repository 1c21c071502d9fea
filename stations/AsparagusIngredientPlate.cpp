#include "stations/AsparagusIngredientPlate.h"

#include "stations/MachineDataSource.h"

namespace jambry {

bool AsparagusIngredientPlate::StoreCookedFood(int foodId) {
    const int level = MachineDataSource::GetMachineLevel(idMachine, false);
    if (static_cast<int>(asparagus.size()) < level) asparagus.resize(static_cast<size_t>(level));
    auto* pool = pool_.Get();
    bool stored = false;
    for (int i = 0; i < level; ++i) {
        auto& slot = asparagus[static_cast<size_t>(i)];
        if (slot) continue;
        SetCollider(true);
        const int anchor = level == 1 ? 1 : i;
        engine::GameObject* at = anchor < static_cast<int>(spawnPosition.size()) ? spawnPosition[static_cast<size_t>(anchor)].get()
                                                                                   : nullptr;
        Food* piece = pool ? pool->SpawnFoodById(foodId, at ? at : gameObject()) : nullptr;
        if (!piece) continue;
        slot = piece;
        piece->PlayAnimation("FoodAppear");
        stored = true;
    }
    return stored;
}

bool AsparagusIngredientPlate::AddIngredient() {
    for (auto& ref : plates) {
        auto* plate = ref.get();
        if (plate && plate->gameObject()->activeInHierarchy() && plate->AddIngredient(id)) return true;
    }
    return false;
}

void AsparagusIngredientPlate::ServeFood() {
    for (auto& slot : asparagus) {
        auto* piece = slot.get();
        if (!piece || !AddIngredient()) continue;
        piece->DisposeFood();
        slot.reset();
        return;
    }
}

void AsparagusIngredientPlate::OnSelect(int /*finger*/) { ServeFood(); }

}  // namespace jambry
