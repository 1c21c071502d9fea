#pragma once
// Engine internal: the shared state behind a tween handle, and the stepping of it.
//
// A scene may run thousands of tweens, each stepped every frame, so the state is split: what a step
// of a running tween reads lies at the front of the core, and the core comes from the size pools
// together with its shared count (MakeTweenCore), so a step touches the block's first two cache
// lines and the blocks of tweens made one after another lie one after another. The rest (callbacks,
// id, handles to the target, sequence items) lives in TweenExtras, read when a tween starts, ends,
// fires a callback or is looked up.
#include "engine/GameObject.h"
#include "engine/SizePools.h"
#include "engine/Tween.h"
#include "engine/World.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

using TweenValue = std::array<float, 4>;
using TransformSetter = void (*)(Transform&, const TweenValue&);
using TransformGetter = TweenValue (*)(Transform&);

struct TweenCore;

struct TweenExtras {
    static void* operator new(std::size_t n) { return SizePools::Take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { SizePools::Give(p, n); }

    bool relative = false;
    std::string id;
    Ref<Object> target;            // an object or a component
    Ref<GameObject> targetObject;  // the target's object (for KillTarget)
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Value tweens: a getter and setter, or an object's transform through getTransform and the
    // core's setTransform.
    TweenValue endValue{};
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    TransformGetter getTransform = nullptr;
    Ref<GameObject> object;  // whose transform an object tween writes
    Vec3 strength;           // punch or shake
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
};

struct TweenCore {
    enum class Kind : uint8_t { Value, Sequence, Callback };
    enum class Mode : uint8_t { Normal, Punch, Shake };

    explicit TweenCore(Kind k)
        : kind(k), ease(k == Kind::Sequence ? Ease::Linear : Ease::OutQuad), ext(std::make_unique<TweenExtras>()) {}

    Kind kind;
    Mode mode = Mode::Normal;
    bool realtime = false;
    bool paused = false;
    bool hasTarget = false;
    bool started = false;
    bool complete = false;
    bool killed = false;
    bool nested = false;        // played by a sequence
    bool hasOnUpdate = false;   // ext->onUpdate is set
    bool targetHolds = false;   // the target alive means `transform` is (it is the target's object's)
    Ease ease;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // -1 forever
    float delay = 0;
    float duration = 0;
    double delayElapsed = 0;
    double position = 0;  // seconds played since the delay ended

    // Value tweens.
    TweenValue from{}, to{};
    Transform* transform = nullptr;  // of ext->object, which setTransform writes
    TransformSetter setTransform = nullptr;

    std::unique_ptr<TweenExtras> ext;  // never null

    bool TargetDead() const { return hasTarget && (!ext->target || ext->target->destroyRequested()); }
    // Length of one loop; with all loops (a nested tween looping forever counts once).
    double FullDuration() const;
};

// With its shared count, the front of a core is two cache lines.
static_assert(sizeof(TweenCore) <= 112);

// A new core in the size pools.
std::shared_ptr<TweenCore> MakeTweenCore(TweenCore::Kind kind);

// Nothing destroyed, and nothing asked to be, since these counts were taken: a target alive then
// is alive now, without looking at it.
struct TargetsUnchanged {
    const World* world;
    uint64_t changes;
    uint64_t destroyed;
    static TargetsUnchanged Now(const World& w) { return {&w, w.changeCount(), Object::destroyedCount()}; }
    bool Holds() const { return world->changeCount() == changes && Object::destroyedCount() == destroyed; }
};

// One step of a top-level tween by dt seconds (its own clock). unchanged: its target was alive
// when those counts were taken (null: look at the target).
void Advance(TweenCore& c, double dt, const TargetsUnchanged* unchanged = nullptr);
// Kills the tween, first jumping to its end with complete.
void KillCore(TweenCore& c, bool complete);

}  // namespace engine::detail
