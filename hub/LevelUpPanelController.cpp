/*
 * Drives two hub popups, the level-up reward and the quit question. A claim pays and saves at
 * once, then plays out the disappearance and hands control back to the hub's popup chain. The quit
 * popup keeps its UI-stack entry in step with its backdrop, and its delayed close can be cancelled
 * by showing it again.
 */
#include "hub/LevelUpPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "hub/MainMenuController.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry {

// Returns null when the template is missing or carries no such controller. The popup is filled
// before it is handed to the UIController.
LevelUpPanelController* LevelUpPanelController::Spawn(const engine::Template& t, int level, int rewards,
                                                      engine::GameObject* parent) {
    if (!t) {
        engine::Log::Warning("Hub: no level-up popup in this scene");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(t, parent);
    auto* panel = obj ? obj->GetComponent<LevelUpPanelController>() : nullptr;
    if (!panel) return nullptr;
    panel->Init(level, rewards);
    if (auto* ui = UIController::Instance()) ui->SetUILevelUp(panel);
    return panel;
}

void LevelUpPanelController::Init(int level, int rewardsIn) {
    if (auto* audio = AudioController::instance()) audio->PlaySfx(popUpClip);
    if (auto* t = levelText.get()) t->text = std::to_string(level);
    if (auto* t = rewardText.get()) t->text = std::to_string(rewardsIn);
    rewards = rewardsIn;
    ShowWithAppear();
}

void LevelUpPanelController::OnClickClaim() {
    // isClaim falls back to false at the end of ClaimSeq, while claimed_ stays set for the popup's
    // life, so a back press in the last moments cannot pay twice.
    if (isClaim || claimed_) return;
    isClaim = true;
    claimed_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    platform::Services::analytics().LogEvent("level_up");
    engine::GameObject* at = rewardText ? rewardText->gameObject() : gameObject();
    // The flight comes before the payment because IncreaseGem takes the current balance as its
    // starting number. With 20 rubies and a reward of 3 it counts from 20 to 23; paid first, it
    // would start at 23 and aim for 26.
    if (auto* menu = MainMenuController::Instance()) menu->IncreaseGem(at->transform().position(), rewards);
    if (auto* dc = DataController::Instance.get()) {
        dc->SetRuby(dc->Ruby() + rewards);
        dc->SaveData(true);
    }
    if (tapEffect)
        if (auto* fx = engine::Instantiate(tapEffect, at->transform().position(), gameObject())) engine::Destroy(fx, 1);
    StartRoutine(ClaimSeq());
}

// The chain's routine is started on the menu, not on this popup, so destroying the popup does not
// end it. The destruction comes last because this routine belongs to the popup.
engine::Routine LevelUpPanelController::ClaimSeq() {
    if (auto* anim = gameObject()->GetComponentInChildren<engine::Animator>()) anim->Play("Disappear");
    co_await engine::WaitForSeconds(1.0f);
    isClaim = false;
    if (auto* menu = MainMenuController::Instance()) menu->DisplayMenuPanel();
    engine::Destroy(gameObject());
}

void QuitPanelController::OnShow() {
    // A close still waiting from the last showing would hide the backdrop of the popup just
    // reopened, so it is stopped first.
    if (closing_) StopRoutine(closing_);
    closing_ = 0;
    if (auto* ui = UIController::Instance()) ui->PushUitoStack(UIType::ForceQuit);
    if (auto* b = backdround.get()) b->SetActive(true);
    if (auto* a = anim.get()) a->Play("Appear");
}

void QuitPanelController::OnHide() {
    // Once per showing: a second back press while it closes takes no other entry off the stack.
    auto* b = backdround.get();
    if (!b || !b->activeSelf() || closing_) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    if (auto* a = anim.get()) a->Play("Disappear");
    closing_ = StartRoutine(Close());
}

engine::Routine QuitPanelController::Close() {
    // Real time, because the wait has to end even while the game's time scale is 0.
    co_await engine::WaitForSecondsRealtime(0.2f);
    // Zeroed as soon as the wait is over, so the next OnShow does not stop a finished routine and
    // the next OnHide is not refused.
    closing_ = 0;
    // Staying in the game never leaves it paused.
    engine::Time::SetTimeScale(1);
    if (auto* b = backdround.get()) b->SetActive(false);
}

void QuitPanelController::OnClickQuit() { platform::Services::device().Quit(); }

}  // namespace jambry
