#pragma once
// A one-time pointer outside a level (the hub, the shop): a shade over the screen, a ring and a
// hand on the control to tap and a message; tapping the ring does what that control does. What the
// pointers share: their visible parts revealed after a delay, the back key held through a hold (so
// closing one never unlocks the key under another pointer or a panel), closing once, and the hold
// given back if the pointer is destroyed any other way. One pointer shows at a time: one that is
// due while another shows waits until that one has gone, and waiting ones show in the order they
// were opened.
#include "core/BackLock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class PointerOverlay : public engine::Component {
public:
    std::string popUpClip = "popup";
    std::vector<engine::Ref<engine::GameObject>> children;  // the visible parts

    void OnDestroy() override { BackLock::Release(back_); }
    bool closed() const { return closed_; }
    // Its parts are showing (the reveal has ended).
    bool revealed() const { return revealed_; }
    // On the screen now: revealed and not closing.
    bool showing() const { return revealed_ && !closed_; }

    // A copy of the template under parent (the top of the scene when null) and its pointer
    // component, or null (logged) when the template is empty or carries no such component.
    template <class T>
    static T* Copy(const engine::Template& overlay, engine::GameObject* parent, const char* what) {
        auto* copy = overlay ? engine::Instantiate(overlay, parent) : nullptr;
        auto* panel = copy ? copy->GetComponent<T>() : nullptr;
        if (!panel) {
            Missing(what);
            if (copy) engine::DestroyImmediate(copy);
        }
        return panel;
    }
    // Moves obj to the world x and y of at plus offset, keeping its own depth.
    static void PlaceAt(engine::GameObject* obj, engine::Vec3 at, engine::Vec2 offset = {});
    // The same over a target object; nothing when either is missing.
    static void PlaceOver(engine::GameObject* obj, const engine::GameObject* target, engine::Vec2 offset = {});

protected:
    void PlaySound(const std::string& clip) const;
    void LockBack(const char* holder);
    void UnlockBack() { BackLock::Release(back_); }
    void ShowChildren(bool on);
    // Hides the parts, and after delay game seconds shows them and runs then.
    void Reveal(float delay, std::function<void()> then = {});
    // True the first time only: the caller then closes.
    bool BeginClose();
    // Logs once, at the first tap of a pointer whose target is missing, and closes it.
    static void Missing(const char* what);

private:
    engine::Routine RevealAfter(float delay, std::function<void()> then);
    // Another pointer shows, or one opened before this one waits to.
    bool MustWait() const;
    inline static long long nextTurn_ = 0;
    long long turn_ = 0;     // when it asked to show
    bool waiting_ = false;   // its delay is over and it waits for its turn
    BackLock::Token back_ = 0;
    bool closed_ = false;
    bool revealed_ = false;
};

}  // namespace jambry
