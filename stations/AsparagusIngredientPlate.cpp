/*
 * Keeps cooked pieces in slots and spends them one by one as a topping. StoreCookedFood fills the
 * free slots, and a tap runs ServeFood, which gives up a piece only after AddIngredient found a
 * plate that took it.
 */
#include "stations/AsparagusIngredientPlate.h"

#include "stations/MachineDataSource.h"

namespace jambry {

bool AsparagusIngredientPlate::StoreCookedFood(int foodId) {
    const int level = MachineDataSource::GetMachineLevel(idMachine, false);
    // Grows with the level but does not shrink, so stored pieces are kept.
    if (static_cast<int>(asparagus.size()) < level) asparagus.resize(static_cast<size_t>(level));
    bool stored = false;
    for (int i = 0; i < level; ++i) {
        auto& slot = asparagus[static_cast<size_t>(i)];
        if (slot) continue;
        SetCollider(true);
        // A lone piece uses place 1 instead of 0; higher levels use the slot's own index.
        if (Food* piece = SpawnInSlot(spawnPosition, level == 1 ? 1 : i, foodId)) {
            slot = piece;
            stored = true;
        }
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
