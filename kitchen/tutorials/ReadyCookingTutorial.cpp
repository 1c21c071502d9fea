/*
 * Shows a one-tap explanation over a frozen level and hands the kitchen an ingredient when it
 * closes. Spawn makes the copy and queues Init for its turn; Init takes the back lock and the
 * freeze, and OnClick gives both back before destroying the object.
 */
#include "kitchen/tutorials/ReadyCookingTutorial.h"

#include "engine/Localization.h"
#include "engine/World.h"
#include "stations/IngredientHolder.h"

namespace jambry {

ReadyCookingTutorial* ReadyCookingTutorial::Spawn(const engine::Template& overlay) {
    auto* panel = Copy<ReadyCookingTutorial>(overlay, "ready to cook");
    if (panel) panel->TakeTurn([panel] { panel->Init(); });
    return panel;
}

void ReadyCookingTutorial::Init() {
    LockBack("ready-to-cook explanation");
    StartRoutine(Guard());
    if (auto* t = tutorialMessage.get()) t->text = engine::Localization::Get("tut_ready_cooking");
    PlaySound(popUpClip);
    // The children show from the start: the frozen clock would never reach a delayed reveal.
    for (auto& c : children)
        if (auto* obj = c.get()) obj->SetActive(true);
    Freeze("ready-to-cook explanation");
}

engine::Routine ReadyCookingTutorial::Guard() {
    // Real time is needed: Init freezes the game clock, so a wait in game seconds would not end
    // and no tap could close the overlay.
    co_await engine::WaitForSecondsRealtime(TapGuard);
    canDestroy = true;
}

void ReadyCookingTutorial::OnClick() {
    // canDestroy is tested first, so a tap that comes too early does not reach BeginClose.
    if (!canDestroy || !BeginClose()) return;
    if (auto* holder = engine::FindObjectOfType<IngredientHolder>()) holder->AddIngredient();
    Unfreeze();
    UnlockBack();
    engine::Destroy(gameObject());
}

}  // namespace jambry
