/*
 * Answers a tap on an ingredient tray by offering the ingredient to its stations in list order
 * until one accepts.
 */
#include "stations/IngredientHolder.h"

#include "engine/GameObject.h"
#include "stations/StationFx.h"

namespace jambry {

void IngredientHolder::Start() {
    // The rest pose, recorded once at start, which every later pop and hop is given.
    originScale = transform().localScale;
    originPosition = transform().localPosition;
    isIngredientUnlocked = StationFx::ShowTray(gameObject(), id, isEvent, sprites, spriteRenderer);
}

void IngredientHolder::AddIngredient() {
    if (!isIngredientUnlocked) return;
    // Feedback comes before the search, so the tray pops and clicks even when no station takes the
    // ingredient.
    StationFx::Pop(gameObject(), originScale, 1.05f, StationFx::Key("Holder", 101, true));
    StationFx::PlaySfx(clickAudio);
    for (auto& ref : machines) {
        auto* m = ref.get();
        if (m && m->gameObject()->activeInHierarchy() && m->FillIngredent()) return;
    }
}

void IngredientHolder::Pulse() {
    StationFx::Hop(gameObject(), originPosition, StationFx::Key("Ingredient", 100, false));
}

}  // namespace jambry
