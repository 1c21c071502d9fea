#pragma once
// The step shapes of a scripted first-play tutorial. A show step waits (game time), then freezes
// the level and shows its overlay; the tap on that overlay unfreezes, removes it, performs the
// step's action and starts the next show step. Until the tutorial starts the level loop it holds
// the back key, so the goals card's hand-over cannot unlock it in the middle of a step. A step
// whose overlay is missing is skipped with a log line: its tap runs at once. A step takes its turn
// with the goals card and the explanation overlays (OverlayTurns): when its wait is over it shows
// only once nothing else does.
#include "core/BackLock.h"
#include "core/TimeFreeze.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <string>

namespace jambry {

class ScriptedTutorial : public engine::Component {
public:
    void OnDestroy() override;
    // The overlay shown now, or null.
    engine::GameObject* shown() const { return shown_.get(); }
    // From the start of its chain to its last tap (an idle tutorial whose start test failed is not).
    bool running() const { return running_; }
    // A step's overlay is on the screen.
    bool showing() const;
    // A step is due and waits for its turn.
    bool waiting() const { return waiting_; }
    long long turn() const { return turn_; }

protected:
    // Show step: after `wait` game seconds, freeze and activate overlay; a missing overlay runs
    // onMissing (the step's tap) instead.
    void ShowAfter(const std::string& step, engine::Ref<engine::GameObject> overlay, float wait,
                   std::function<void()> onMissing, bool freeze = true);
    // The start of a tap: unfreeze and destroy the overlay. False when it is not the one shown
    // (a stray tap), so the handler does nothing.
    bool TakeTap(const std::string& handler, engine::Ref<engine::GameObject>& overlay, bool unfreeze = true);
    // The chain has started: holds the back key (again after the level scene's start forgot it).
    void HoldBack();
    // Gives the back key back and starts the level loop.
    void StartLoop();
    void Freeze();
    void Unfreeze() { TimeFreeze::Release(freeze_); }

private:
    engine::Routine Show(std::string step, engine::Ref<engine::GameObject> overlay, float wait,
                         std::function<void()> onMissing, bool freeze);
    engine::Ref<engine::GameObject> shown_;
    TimeFreeze::Token freeze_ = 0;
    BackLock::Token back_ = 0;
    bool running_ = false;
    bool waiting_ = false;
    long long turn_ = 0;
};

}  // namespace jambry
