/*
 * Handles a tap on a topping tray by offering the topping to the plates in list order, and hints
 * at what is missing when they refuse. Start must run first, since it records the rest pose for
 * the tweens and sets the unlock flag that AddIngredient checks.
 */
#include "stations/ToppingIngredient.h"

#include "engine/GameObject.h"
#include "stations/StationFx.h"

namespace jambry {

void ToppingIngredient::Start() {
    originScale = transform().localScale;
    originPosition = transform().localPosition;
    isIngredientUnlocked = StationFx::ShowTray(gameObject(), foodId, isEvent, sprites, spriteRenderer);
}

void ToppingIngredient::AddIngredient() {
    if (!isIngredientUnlocked) return;
    StationFx::Pop(gameObject(), originScale, 1.1f, StationFx::Key("Topping", 100, false));
    // Stays true when no plate is active, so such a tap ends below without a hint.
    canAddIngredient = true;
    for (auto& ref : plates) {
        auto* plate = ref.get();
        if (!plate || !plate->gameObject()->activeInHierarchy()) continue;
        if (plate->AddIngredient(foodId)) {
            canAddIngredient = true;
            break;
        }
        canAddIngredient = false;
    }
    if (canAddIngredient) return;
    // A non-empty list decides the hint alone: the plates and the holder are then not looked at.
    if (!priorityIngredient.empty()) {
        for (auto& t : priorityIngredient)
            if (auto* other = t.get()) other->CookingWarning();
        return;
    }
    for (auto& ref : plates) {
        auto* plate = ref.get();
        if (!plate || !plate->gameObject()->activeInHierarchy()) continue;
        if (!plate->activeFood) {
            plate->Pulse();
            return;
        }
        // Reached when this plate already holds a dish. With no holder set, the search goes on to
        // the next active plate.
        if (auto* holder = ingredientHolders.get()) {
            holder->Pulse();
            return;
        }
    }
}

void ToppingIngredient::CookingWarning() {
    StationFx::Hop(gameObject(), originPosition, StationFx::Key("ToppingPos", 100, false));
}

}  // namespace jambry
