/*
 * Runs the breach overlay on three routines that Init starts together: Guard, which lets taps
 * through after a while, FreezeNextFrame and CloseLater. OnClick and CloseLater both end in Close,
 * where BeginClose decides which of them takes effect. Close then undoes what the opening did: the
 * freeze, the back lock and the hidden canvas.
 */
#include "kitchen/tutorials/ConditionViolatePanelController.h"

namespace jambry {

ConditionViolatePanelController* ConditionViolatePanelController::Spawn(const engine::Template& overlay,
                                                                        engine::Vec3 maskPos) {
    auto* panel = Copy<ConditionViolatePanelController>(overlay, "breach");
    if (panel) panel->TakeTurn([panel, maskPos] { panel->Init(maskPos); });
    return panel;
}

void ConditionViolatePanelController::Init(engine::Vec3 maskPos) {
    LockBack("breach overlay");
    // Kept before it is hidden, so that Close can show the same object again.
    mainCanvas = engine::GameObject::FindByName("Canvas");
    PlaceAt(mask.get(), maskPos);
    if (auto* c = mainCanvas.get()) c->SetActive(false);
    PlaySound(popUpClip);
    StartRoutine(Guard());
    StartRoutine(FreezeNextFrame());
    StartRoutine(CloseLater());
}

engine::Routine ConditionViolatePanelController::Guard() {
    co_await engine::WaitForSecondsRealtime(TapGuard);
    // If the overlay closed during the wait, taps must not be enabled again.
    if (!closed()) canDestroy = true;
}

engine::Routine ConditionViolatePanelController::FreezeNextFrame() {
    co_await engine::NextFrame();
    Freeze("breach overlay");
}

engine::Routine ConditionViolatePanelController::CloseLater() {
    co_await engine::NextFrame();  // counted from the frame after it opened
    co_await engine::WaitForSecondsRealtime(SelfClose);
    Close();
}

void ConditionViolatePanelController::OnClick() {
    if (!canDestroy) return;
    Close();
}

void ConditionViolatePanelController::Close() {
    // Closed once: a tap and the self-close never both unfreeze, unlock or restore.
    if (!BeginClose()) return;
    canDestroy = false;
    Unfreeze();
    UnlockBack();
    engine::Destroy(gameObject());
    if (auto* c = mainCanvas.get()) c->SetActive(true);
}

}  // namespace jambry
