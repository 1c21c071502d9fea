#pragma once
// Engine internal: the shared state behind a tween handle, and the stepping of it.
#include "engine/GameObject.h"
#include "engine/Tween.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

using TweenValue = std::array<float, 4>;

struct TweenCore {
    enum class Kind { Value, Sequence, Callback };
    enum class Mode { Normal, Punch, Shake };

    explicit TweenCore(Kind k) : kind(k), ease(k == Kind::Sequence ? Ease::Linear : Ease::OutQuad) {}

    Kind kind;
    Mode mode = Mode::Normal;

    // Settings.
    Ease ease;
    float delay = 0;
    float duration = 0;
    int loops = 1;  // -1 forever
    LoopType loopType = LoopType::Restart;
    bool realtime = false;
    bool relative = false;
    bool paused = false;
    std::string id;
    bool hasTarget = false;
    Ref<Object> target;              // an object or a component
    Ref<GameObject> targetObject;    // the target's object (for KillTarget)
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // State.
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool nested = false;  // played by a sequence
    double delayElapsed = 0;
    double position = 0;  // seconds played since the delay ended

    // Value tweens.
    TweenValue endValue{}, from{}, to{};
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    Vec3 strength;  // punch or shake
    int vibrato = 10;
    float elasticity = 1;
    std::vector<Vec3> shakePoints;

    // Sequences.
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Item> items;
    double seqDuration = 0;
    double lastAppendAt = 0;
    int seqLoop = 0;

    bool TargetDead() const { return hasTarget && (!target || target->destroyRequested()); }
    // Length of one loop; with all loops (a nested tween looping forever counts once).
    double FullDuration() const;
};

// One step of a top-level tween by dt seconds (its own clock).
void Advance(TweenCore& c, double dt);
// Kills the tween, first jumping to its end with complete.
void KillCore(TweenCore& c, bool complete);

}  // namespace engine::detail
