/*
 * Runs an overlay from its request for a turn to its destruction. TakeTurn either opens at once or
 * hides the active children and hands the opening callback to WaitTurn, which brings them back
 * before running it. Freeze and LockBack take their holds only while the overlay is open, and
 * OnDestroy releases both.
 */
#include "kitchen/tutorials/TutorialOverlay.h"

#include "core/AudioController.h"
#include "engine/Log.h"
#include "kitchen/tutorials/OverlayTurns.h"

namespace jambry {

void TutorialOverlay::OnDestroy() {
    TimeFreeze::Release(freeze_);
    BackLock::Release(back_);
}

void TutorialOverlay::PlaceAt(engine::GameObject* obj, engine::Vec3 pos) {
    if (!obj) return;
    engine::Vec3 p = obj->transform().position();
    p.x = pos.x;
    p.y = pos.y;
    obj->transform().SetPosition(p);
}

void TutorialOverlay::Freeze(const char* holder) {
    // A token already held is kept, so a second call cannot overwrite it and leave the first hold
    // without an owner.
    if (freeze_ == 0 && !closed_) freeze_ = TimeFreeze::Hold(holder);
}

void TutorialOverlay::LockBack(const char* holder) {
    if (back_ == 0 && !closed_) back_ = BackLock::Hold(holder);
}

void TutorialOverlay::PlaySound(const std::string& clip) {
    if (auto* audio = AudioController::instance(); audio && !clip.empty()) audio->PlaySfx(clip);
}

void TutorialOverlay::TakeTurn(std::function<void()> show) {
    turn_ = OverlayTurns::Ask();
    if (!OverlayTurns::MustWait(turn_, this)) {
        shown_ = true;
        if (show) show();
        return;
    }
    waiting_ = true;
    for (auto* child : gameObject()->children())
        if (child->activeSelf()) {
            // A child that was already inactive is not recorded, so WaitTurn does not switch it on
            // by mistake.
            hidden_.emplace_back(child);
            child->SetActive(false);
        }
    StartRoutine(WaitTurn(std::move(show)));
}

engine::Routine TutorialOverlay::WaitTurn(std::function<void()> show) {
    auto mustWait = [this] { return OverlayTurns::MustWait(turn_, this); };
    co_await engine::WaitWhile(mustWait);
    waiting_ = false;
    for (auto& ref : hidden_)
        if (auto* child = ref.get()) child->SetActive(true);
    hidden_.clear();
    // Set before show runs, so showing() is already true inside the callback.
    shown_ = true;
    if (show) show();
}

bool TutorialOverlay::BeginClose() {
    if (closed_) return false;
    closed_ = true;
    return true;
}

void TutorialOverlay::Missing(const char* what) { engine::Log::Warning("Tutorial overlay {}: no template, skipped", what); }

}  // namespace jambry
