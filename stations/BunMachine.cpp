/*
 * Turns each accepted tap into one bun offered to the plates in list order. Start stores whether
 * the tray is unlocked; OnSelect checks that, greys the tray and calls ServeFood, and OnSelectUp
 * restores the colour.
 */
#include "stations/BunMachine.h"

#include "engine/GameObject.h"
#include "stations/StationFx.h"

namespace jambry {

void BunMachine::Start() {
    originScale = transform().localScale;
    isIngredientUnlocked = StationFx::ShowTray(gameObject(), foodId, isEvent, sprites, ingredientSprite);
}

void BunMachine::OnSelect(int /*finger*/) {
    if (!isPlaying || !isIngredientUnlocked) return;
    StationFx::Pop(gameObject(), originScale, 1.05f, StationFx::Key("Machine", 101, true));
    if (auto* s = ingredientSprite.get()) s->color = {0.5f, 0.5f, 0.5f, 1};
    StationFx::PlaySfx(clickAudio);
    ServeFood();
}

void BunMachine::OnSelectUp(int /*finger*/) {
    if (auto* s = ingredientSprite.get()) s->color = engine::Color::White();
}

bool BunMachine::ServeFood() {
    bool placed = false;
    // The loop stops at the first taker, so one call never fills two plates; if all refuse, the
    // result is false.
    for (auto& ref : plates) {
        auto* plate = ref.get();
        if (plate && plate->gameObject()->activeInHierarchy() && plate->StoreCookedFood(foodId)) {
            state = MachineStates::Standby;
            placed = true;
            break;
        }
    }
    clickTimeStamp = StationFx::Now();
    return placed;
}

}  // namespace jambry
