/*
 * Runs tutorial steps as coroutines that wait, queue for the screen, then freeze the level and
 * reveal an overlay. ShowAfter starts a step; shown_ then records which overlay is up, and TakeTap
 * checks it before a handler may act. The freeze and back-key tokens are members, so OnDestroy can
 * release what an interrupted step still holds.
 */
#include "kitchen/tutorials/ScriptedTutorial.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "kitchen/GameController.h"
#include "kitchen/tutorials/OverlayTurns.h"

namespace jambry {

void ScriptedTutorial::OnDestroy() {
    running_ = false;
    TimeFreeze::Release(freeze_);
    BackLock::Release(back_);
}

void ScriptedTutorial::ShowAfter(const std::string& step, engine::Ref<engine::GameObject> overlay, float wait,
                                 std::function<void()> onMissing, bool freeze) {
    StartRoutine(Show(step, std::move(overlay), wait, std::move(onMissing), freeze));
}

// The step name, overlay and callback are taken by value because the coroutine outlives the
// caller's arguments.
engine::Routine ScriptedTutorial::Show(std::string step, engine::Ref<engine::GameObject> overlay, float wait,
                                       std::function<void()> onMissing, bool freeze) {
    engine::Log::Info("{}", step);
    if (wait > 0) co_await engine::WaitForSeconds(wait);
    else co_await engine::NextFrame();
    // The turn is asked for after the wait, so a step queues from when it is due, not from when it
    // was scheduled.
    turn_ = OverlayTurns::Ask();
    auto mustWait = [this] { return OverlayTurns::MustWait(turn_, this); };
    if (mustWait()) {
        waiting_ = true;
        co_await engine::WaitWhile(mustWait);
        waiting_ = false;
    }
    // Resolved only now, since the overlay may have been destroyed during the waits.
    auto* obj = overlay.get();
    if (!obj) {
        engine::Log::Warning("Tutorial step {}: its overlay is missing, skipped", step);
        if (onMissing) onMissing();
        co_return;
    }
    if (freeze) Freeze();
    obj->SetActive(true);
    shown_ = overlay;
}

bool ScriptedTutorial::TakeTap(const std::string& handler, engine::Ref<engine::GameObject>& overlay, bool unfreeze) {
    auto* obj = overlay.get();
    // An empty overlay passes, because Show runs the tap of a missing step through onMissing; a
    // live one must be the one on the screen.
    if (obj && shown_.get() != obj) return false;
    engine::Log::Info("{}", handler);
    if (unfreeze) Unfreeze();
    if (obj) engine::Destroy(obj);
    overlay = {};
    shown_ = {};
    return true;
}

bool ScriptedTutorial::showing() const {
    auto* obj = shown_.get();
    return obj && obj->activeInHierarchy();
}

void ScriptedTutorial::HoldBack() {
    running_ = true;
    if (back_ == 0) back_ = BackLock::Hold("scripted tutorial");
}

void ScriptedTutorial::StartLoop() {
    BackLock::Release(back_);
    if (auto* game = engine::FindObjectOfType<GameController>()) game->ManualStartGameLoop();
    else engine::Log::Warning("Scripted tutorial: no level loop in the scene");
}

void ScriptedTutorial::Freeze() {
    if (freeze_ == 0) freeze_ = TimeFreeze::Hold("scripted tutorial");
}

}  // namespace jambry
