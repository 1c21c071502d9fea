/*
 * Shows an overlay that freezes the game and closes on a tap or by itself. Spawn blocks going
 * back, copies the overlay and hands the mask position to Init, which hides the main canvas and
 * starts the tap guard and the freeze; Start adds the self-close timer. Both ways out meet in
 * Close, which undoes these steps. The timers run on real time, since they have to go on while the
 * game is held.
 */
#include "kitchen/tutorial/ConditionViolatePanelController.h"

#include "core/AudioController.h"
#include "core/UIController.h"
#include "engine/Log.h"

namespace jambry {

ConditionViolatePanelController* ConditionViolatePanelController::Spawn(const engine::Template& overlay,
                                                                        engine::Vec3 maskPos) {
    if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
    auto* copy = engine::Instantiate(overlay);
    auto* panel = copy ? copy->GetComponent<ConditionViolatePanelController>() : nullptr;
    // Going back was blocked before the copy was made, so this path has to allow it again or the
    // player would stay locked without an overlay.
    if (!panel) {
        engine::Log::Warning("Breach overlay: no template");
        if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
        return nullptr;
    }
    panel->Init(maskPos);
    return panel;
}

void ConditionViolatePanelController::Init(engine::Vec3 maskPos) {
    mainCanvas = engine::GameObject::FindByName("Canvas");
    if (auto* m = mask.get()) {
        engine::Vec3 p = m->transform().position();
        // Only x and y follow the target; the mask keeps its own z and with it its depth.
        p.x = maskPos.x;
        p.y = maskPos.y;
        m->transform().SetPosition(p);
    }
    if (auto* c = mainCanvas.get()) c->SetActive(false);
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    StartRoutine(Guard());
    StartRoutine(Freeze());
}

engine::Routine ConditionViolatePanelController::Guard() {
    co_await engine::WaitForSecondsRealtime(TapGuard);
    // Taps are ignored until this flag is set, so a tap meant for the game just before the overlay
    // appeared does not close it.
    if (!closed_) canDestroy = true;
}

engine::Routine ConditionViolatePanelController::Freeze() {
    co_await engine::NextFrame();
    // A hold of 0 means none is taken. The closed_ check matters because Close may run during the
    // one-frame wait, and a hold taken after it would never be released.
    if (!closed_ && hold_ == 0) hold_ = TimeFreeze::Hold("breach overlay");
}

void ConditionViolatePanelController::Start() { StartRoutine(CloseLater()); }

engine::Routine ConditionViolatePanelController::CloseLater() {
    co_await engine::WaitForSecondsRealtime(SelfClose);
    Close();
}

void ConditionViolatePanelController::OnClick() {
    if (!canDestroy) return;
    Close();
}

void ConditionViolatePanelController::Close() {
    // Closed once: a tap and the self-close never both unfreeze, unlock or restore.
    if (closed_) return;
    closed_ = true;
    canDestroy = false;
    TimeFreeze::Release(hold_);
    if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
    engine::Destroy(gameObject());
    if (auto* c = mainCanvas.get()) c->SetActive(true);
}

}  // namespace jambry
