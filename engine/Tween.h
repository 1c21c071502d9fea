#pragma once
// Tweens: a value, position, scale, rotation or colour moved over a duration with an ease.
//
//   Tweens::Scale(obj, 1.05f, 0.1f).SetEase(Ease::OutQuint).SetId("pop" + name)
//       .OnComplete([=] { Tweens::Scale(obj, 1.f, 0.1f).SetEase(Ease::InQuint); });
//
// Timing: a tween is stepped in the tween phase of each frame (after the Updates and routines,
// before the LateUpdates). A tween made before or during a frame's tween phase is first stepped in
// the next tween phase that begins after it was made; that first step already advances it by the
// frame's delta (a tween made in an Update of frame N shows its first value in frame N). Scaled
// tweens advance by Time::deltaTime() and stand still while the time scale is 0; realtime ones
// (SetUpdate(true)) by Time::unscaledDeltaTime(). A tween of d seconds completes in the step where
// its elapsed time reaches d (a 0.5 s tween takes 30 frames of 1/60 s), applying exactly the end
// value. The start value is read when the tween starts (after its delay), not when it is made.
//
// Starting a tween never kills another one, whatever its id. A tween with a target (SetTarget, and
// every tween made by the object factories) is killed without any callback as soon as its target is
// destroyed, and a step never touches a destroyed target. Completed tweens are killed (no reuse).
//
// The handle is shared and copyable; an empty or killed handle ignores every call. The default ease
// is OutQuad for tweens, Linear for sequences.
#include "engine/Ease.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Component;
class GameObject;

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
struct TweenCore;
}

// What every tween handle (tween, sequence, delayed call) can be asked.
class TweenBase {
public:
    bool valid() const { return static_cast<bool>(core_); }
    // Not killed and not yet complete.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended: over all loops, or within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // One loop, or all loops (-1 when looping forever); the delay is not included.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    const std::string& id() const;

    // Kills the tween; with complete, it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop when looping forever), fires OnComplete, kills.
    void Complete() { Kill(true); }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    TweenBase() = default;
    explicit TweenBase(std::shared_ptr<detail::TweenCore> c) : core_(std::move(c)) {}
    void DoSetEase(Ease e);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetUpdate(bool realtime);
    void DoSetId(std::string key);
    void DoSetTarget(GameObject* target);
    void DoSetTarget(Component* target);
    void DoSetRelative(bool relative);
    void DoSetPaused(bool paused);
    void DoOnStart(std::function<void()> fn);
    void DoOnUpdate(std::function<void()> fn);
    void DoOnComplete(std::function<void()> fn);
    void DoOnKill(std::function<void()> fn);

    std::shared_ptr<detail::TweenCore> core_;
};

// Fluent settings shared by tweens and sequences; each returns the handle itself.
template <class Self>
class TweenSettings : public TweenBase {
public:
    Self& SetEase(Ease e) { DoSetEase(e); return self(); }
    // Seconds before the tween starts (before its start value is read and OnStart fires).
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
    // loops: 1 plays once, -1 forever. Yoyo plays every second loop backwards; Incremental adds
    // the change of one loop at each loop.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return self(); }
    // true: real time, independent of the time scale.
    Self& SetUpdate(bool realtime) { DoSetUpdate(realtime); return self(); }
    Self& SetId(std::string key) { DoSetId(std::move(key)); return self(); }
    // Destroying the target kills the tween (without callbacks). A component target dies with its
    // object too; KillTarget(object) kills tweens of the object and of its components.
    Self& SetTarget(GameObject* target) { DoSetTarget(target); return self(); }
    Self& SetTarget(Component* target) { DoSetTarget(target); return self(); }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) { DoSetRelative(relative); return self(); }
    Self& Pause() { DoSetPaused(true); return self(); }
    Self& Play() { DoSetPaused(false); return self(); }
    Self& OnStart(std::function<void()> fn) { DoOnStart(std::move(fn)); return self(); }
    Self& OnUpdate(std::function<void()> fn) { DoOnUpdate(std::move(fn)); return self(); }
    Self& OnComplete(std::function<void()> fn) { DoOnComplete(std::move(fn)); return self(); }
    // Fires once when the tween is killed for any reason but its target's destruction.
    Self& OnKill(std::function<void()> fn) { DoOnKill(std::move(fn)); return self(); }

protected:
    using TweenBase::TweenBase;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenSettings<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> c) : TweenSettings<Tween>(std::move(c)) {}
};

}  // namespace engine

#include "engine/Sequence.h"
#include "engine/Tweens.h"
