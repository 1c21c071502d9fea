/*
 * Shows a rule explanation when its turn comes: Spawn copies the overlay and hands Init to
 * TakeTurn, and Init locks back, starts the tap guard and freezes the level. OnClick does nothing
 * until Guard has set canDestroy, then undoes the lock and the freeze.
 */
#include "kitchen/tutorials/ConditionTutorialPanelController.h"

namespace jambry {

ConditionTutorialPanelController* ConditionTutorialPanelController::Spawn(const engine::Template& overlay,
                                                                          const std::string& message) {
    auto* panel = Copy<ConditionTutorialPanelController>(overlay, "rule");
    if (panel) panel->TakeTurn([panel, message] { panel->Init(message); });
    return panel;
}

void ConditionTutorialPanelController::Init(const std::string& message) {
    LockBack("rule explanation");
    PlaySound(popUpClip);
    if (auto* t = tutorialMessage.get()) t->text = message;
    StartRoutine(Guard());
    Freeze("rule explanation");
}

engine::Routine ConditionTutorialPanelController::Guard() {
    // Real time, because the level is frozen while this wait runs.
    co_await engine::WaitForSecondsRealtime(TapGuard);
    canDestroy = true;
}

void ConditionTutorialPanelController::OnClick() {
    if (!canDestroy || !BeginClose()) return;
    UnlockBack();
    Unfreeze();
    engine::Destroy(gameObject());
}

}  // namespace jambry
