#pragma once
// What every in-level explanation overlay shares: it freezes the level and locks the back key
// through holds (so closing one overlay never unfreezes or unlocks the level under another
// overlay or an offer), closes once, and gives its holds back if it is destroyed any other way.
// It takes its turn with the goals card and the other explanations (OverlayTurns): while it waits
// its parts are hidden and it neither freezes the level nor takes taps.
#include "core/BackLock.h"
#include "core/TimeFreeze.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class TutorialOverlay : public engine::Component {
public:
    void OnDestroy() override;
    bool closed() const { return closed_; }
    // On the screen now (its turn has come and it has not closed).
    bool showing() const { return shown_ && !closed_; }
    // Due, waiting for its turn.
    bool waiting() const { return waiting_; }
    long long turn() const { return turn_; }

    // A copy of the template at the top of the scene and its overlay component, or null (logged)
    // when the template is empty or carries no such component.
    template <class T>
    static T* Copy(const engine::Template& overlay, const char* what) {
        auto* copy = overlay ? engine::Instantiate(overlay) : nullptr;
        auto* panel = copy ? copy->GetComponent<T>() : nullptr;
        if (!panel) {
            Missing(what);
            if (copy) engine::DestroyImmediate(copy);
        }
        return panel;
    }

    // Moves obj to the world x and y of pos, keeping its own depth.
    static void PlaceAt(engine::GameObject* obj, engine::Vec3 pos);

protected:
    // Runs show (the opening: sound, freeze, guards) at once when it is this overlay's turn, else
    // hides the overlay's parts and runs it when the turn comes.
    void TakeTurn(std::function<void()> show);
    void Freeze(const char* holder);
    void LockBack(const char* holder);
    void Unfreeze() { TimeFreeze::Release(freeze_); }
    void UnlockBack() { BackLock::Release(back_); }
    void PlaySound(const std::string& clip);
    // True the first time only: the caller then closes.
    bool BeginClose();

private:
    static void Missing(const char* what);
    engine::Routine WaitTurn(std::function<void()> show);
    std::vector<engine::Ref<engine::GameObject>> hidden_;  // parts hidden while it waits
    long long turn_ = 0;
    bool waiting_ = false;
    bool shown_ = false;
    TimeFreeze::Token freeze_ = 0;
    BackLock::Token back_ = 0;
    bool closed_ = false;
};

}  // namespace jambry
