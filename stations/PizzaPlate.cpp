/*
 * Moves the assembled pizza into the oven on a tap, or throws it away when a refused tap closely
 * follows the previous tap. The oven decides through the result of FillIngredent. Both ways out
 * leave the plate empty with its tap area off.
 */
#include "stations/PizzaPlate.h"

#include "engine/World.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"
#include "stations/TrashBinController.h"

namespace jambry {

namespace {
constexpr float kThrowWindow = 0.25f;
}

void PizzaPlate::Start() {
    TakeCollider();
    originPositions = transform().position();
    originPosition = originPositions;
    int level = MachineDataSource::GetMachineLevel(id, true);
    if (auto* s = MachineDataSource::ByLevel(dishSprites, level); s && dish) dish->sprite = *s;
}

void PizzaPlate::OnSelect(int /*finger*/) {
    const float now = StationFx::Now();
    auto* pizza = activeFood.get();
    auto* oven = pizzaMachine.get();
    if (pizza && oven) {
        // FillIngredent looks up activeFoodId, so the new id goes in first; a refusal puts the old
        // one back, or a baking pizza would change its id.
        const int previous = oven->activeFoodId;
        oven->activeFoodId = pizza->FoodId();
        if (oven->FillIngredent()) {
            StationFx::PlaySfx(foodServeSfx);
            pizza->DisposeFood();
            activeFood.reset();
            SetCollider(false);
        } else {
            oven->activeFoodId = previous;
            // Taps at 1.00 s and 1.20 s are 0.20 s apart, so the pizza goes; at 1.30 s it would
            // stay.
            if (now - clickTimeStamp < kThrowWindow) {
                if (auto* bin = engine::FindObjectOfType<TrashBinController>()) bin->TossTrash(pizza->FoodId());
                pizza->DisposeFood();
                activeFood.reset();
                SetCollider(false);
            }
        }
    }
    clickTimeStamp = now;
}

}  // namespace jambry
