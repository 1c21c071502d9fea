/*
 * Runs a quit popup whose closing finishes 0.2 seconds after it is asked for. Showing it pushes an
 * entry on the UI stack and hiding it pops one. The handle in closing_ marks a close under way,
 * which lets a new showing cancel it and a second hide do nothing. Quitting skips the close and
 * ends the app directly.
 */
#include "core/dialogs/QuitMenuPanelController.h"

#include "core/DataController.h"
#include "core/UIController.h"
#include "core/UIType.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry {

namespace {
void PlayQuitState(engine::GameObject* o, const char* state) {
    if (auto* a = o->GetComponent<engine::Animator>()) a->Play(state);
}
}  // namespace

void QuitMenuPanelController::OnShow() {
    // A close still waiting from the last hide would switch the backdrop off under the new
    // showing.
    if (closing_) StopRoutine(closing_);
    closing_ = 0;
    gameObject()->SetActive(true);
    if (auto* ui = UIController::Instance()) ui->PushUitoStack(UIType::ForceQuit);
    if (auto* b = backdround.get()) b->SetActive(true);
    PlayQuitState(gameObject(), "Appear");
}

void QuitMenuPanelController::OnHide() {
    // Once per showing: a second press while it closes takes no other popup's entry off the stack.
    if (closing_) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    PlayQuitState(gameObject(), "Disappear");
    closing_ = StartRoutine(Close());
}

engine::Routine QuitMenuPanelController::Close() {
    // The wait counts real time, so a time scale of 0 cannot hold up the line that sets it back to
    // 1.
    co_await engine::WaitForSecondsRealtime(0.2f);
    closing_ = 0;
    engine::Time::SetTimeScale(1);
    if (auto* b = backdround.get()) b->SetActive(false);
}

void QuitMenuPanelController::OnClickQuit() {
    if (auto* data = DataController::Instance.get()) data->ClearTrialData();
    engine::Time::SetTimeScale(1);
    platform::Services::device().Quit();
}

}  // namespace jambry
