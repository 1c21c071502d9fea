/*
 * Places the mask and the focus button over the station with the burned dish, freezes the level,
 * and on a double tap unfreezes it and tosses the dish. Spawn keeps the station in a Ref, since it
 * may be gone when the panel's turn comes.
 */
#include "kitchen/tutorials/FoodTossTutorialPanel.h"

#include "engine/Time.h"

namespace jambry {

FoodTossTutorialPanel* FoodTossTutorialPanel::Spawn(const engine::Template& overlay, Machine* machine) {
    auto* panel = Copy<FoodTossTutorialPanel>(overlay, "burned dish");
    if (panel) {
        engine::Ref<Machine> station(machine);
        panel->TakeTurn([panel, station] { panel->Init(station.get()); });
    }
    return panel;
}

void FoodTossTutorialPanel::Init(Machine* machine) {
    PlaySound(popUpClip);
    burnMachine = machine;
    if (machine) PlaceAt(mask.get(), machine->gameObject()->transform().position());
    if (auto* m = mask.get()) PlaceAt(focusBtn.get(), m->transform().position());
    Freeze("burned dish explanation");
}

void FoodTossTutorialPanel::OnClick() {
    const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
    // A tap that comes too late counts as a new first tap. tapped_ keeps the very first one from
    // being compared with a timeStamp that no tap has set.
    if (!tapped_ || now - timeStamp > DoubleTap) {
        tapped_ = true;
        timeStamp = now;
        return;
    }
    if (!BeginClose()) return;
    Unfreeze();
    if (auto* m = burnMachine.get()) m->TossFood();
    engine::Destroy(gameObject());
}

}  // namespace jambry
