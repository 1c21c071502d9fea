/*
 * Steps tweens and sequences along their own timelines and runs their callbacks. Advance uses up
 * the delay, starts the tween once and hands the new position to GotoTop, which applies it, fires
 * callbacks and kills the tween at its end. A sequence applies its position by moving its items;
 * nested tweens go through GotoChild, which completes them without killing them, so later loops
 * can play them again. User code may kill a tween or destroy its target midway, which is why
 * killed and the target are checked so often.
 */
#include "engine/TweenCore.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {

// Float steps of 1/60 s add up to a hair below round durations; this much short still counts.
constexpr double kEps = 1e-5;

void Fire(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    // A std::exception from user code is logged and goes no further, so the rest of the step still
    // runs.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error("Exception in a tween's {}: {}", what, e.what());
    }
}

// Memory of the size pools for a core and its shared count, in one block.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    // allocate_shared rebinds the allocator to its own block type, which needs this conversion.
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(SizePools::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SizePools::Give(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        // The allocator holds no state, so memory taken through one copy can be given back through
        // another.
        return true;
    }
};

void MarkKilled(TweenCore& c) {
    if (c.killed) return;
    // Set before the callback, so a Kill from inside OnKill returns at once and OnKill fires only
    // once.
    c.killed = true;
    Fire(c.ext->onKill, "OnKill");
}

[[gnu::noinline]] bool LookAtTarget(TweenCore& c) {
    if (!c.TargetDead()) return true;
    // Sets the flag directly instead of calling MarkKilled, so OnKill stays silent when the target
    // is gone.
    c.killed = true;
    return false;
}

// Kills silently when the target is gone; true when the tween may go on.
inline bool TargetAlive(TweenCore& c, const TargetsUnchanged* unchanged = nullptr) {
    // Cheapest checks first: a tween without a target passes, and unchanged counts spare a read of
    // the target itself.
    return !c.hasTarget || (unchanged && unchanged->Holds()) || LookAtTarget(c);
}

TweenValue StartValue(TweenCore& c) {
    TweenExtras& x = *c.ext;
    if (x.getTransform) {
        GameObject* g = x.object.get();
        // With the object gone there is nothing to read, so the start value is all zeros.
        return g ? x.getTransform(g->transform()) : TweenValue{};
    }
    try {
        return x.get();
    } catch (const std::exception& e) {
        Log::Error("Exception reading a tween's start value: {}", e.what());
    }
    // After a failed read the tween starts from the value already in from.
    return c.from;
}

void Startup(TweenCore& c) {
    // Set before user code runs, so completing the tween from its getter or OnStart does not start
    // it twice.
    c.started = true;
    TweenExtras& x = *c.ext;
    if (c.kind == TweenCore::Kind::Value && (x.getTransform || x.get)) {
        c.from = StartValue(c);
        // A relative tween treats endValue as an offset: start 3 and endValue 2 give an end of 5.
        c.to = x.endValue;
        if (x.relative)
            for (int i = 0; i < 4; ++i) c.to[i] = c.from[i] + x.endValue[i];
        if (c.mode != TweenCore::Mode::Normal) {
            // The path of offsets: out from the start, swinging and fading back to exactly zero.
            const int n = std::max(2, static_cast<int>(x.vibrato * c.duration));
            x.shakePoints.assign(1, Vec3{});
            for (int i = 1; i <= n; ++i) {
                const float fade = static_cast<float>(n - i + 1) / n;
                if (c.mode == TweenCore::Mode::Punch) {
                    // Odd swings go along strength, and even ones go back, scaled by elasticity.
                    // With elasticity 1 and five swings the factors are 1, -0.8, 0.6, -0.4 and
                    // 0.2.
                    const float sign = (i % 2 == 1) ? 1.f : -x.elasticity;
                    x.shakePoints.push_back(x.strength * (sign * fade));
                } else {
                    x.shakePoints.push_back(Vec3{Random::Range(-1.f, 1.f) * x.strength.x,
                                                 Random::Range(-1.f, 1.f) * x.strength.y,
                                                 Random::Range(-1.f, 1.f) * x.strength.z} * fade);
                }
            }
            x.shakePoints.push_back(Vec3{});
        }
    }
    Fire(x.onStart, "OnStart");
}

// Spreads the points evenly over e from 0 to 1 and interpolates between neighbours. With 7 points,
// e 0.25 gives f 1.5, halfway between points 1 and 2.
Vec3 PathOffset(const std::vector<Vec3>& pts, float e) {
    if (pts.size() < 2 || e <= 0) return {};
    if (e >= 1) return pts.back();
    const float f = e * static_cast<float>(pts.size() - 1);
    // The min keeps i + 1 inside the list if rounding lifts f to the last index.
    const size_t i = std::min(pts.size() - 2, static_cast<size_t>(f));
    const float u = f - static_cast<float>(i);
    return pts[i] + (pts[i + 1] - pts[i]) * u;
}

// Turns a position into a loop index and a fraction t of that loop, eases t, and writes the
// resulting value to a transform or through the setter.
void ApplyValue(TweenCore& c, double pos, bool done, const TargetsUnchanged* unchanged) {
    int loopIdx = 0;
    float t = 1;
    if (c.duration > 0 && !done) {
        loopIdx = static_cast<int>(pos / c.duration);  // the floor: pos is never negative
        t = static_cast<float>((pos - loopIdx * static_cast<double>(c.duration)) / c.duration);
    } else {
        // At the end t stays 1 in the last loop, so the final value doesn't depend on rounding in
        // pos.
        loopIdx = std::max(0, c.loops - 1);
    }
    // Odd Yoyo loops run backwards. With 2 loops the final t is therefore 0, back at the start.
    if (c.loopType == LoopType::Yoyo && loopIdx % 2 == 1) t = 1 - t;
    const float e = EaseCurve::Evaluate(c.ease, t);
    TweenValue v = c.from;
    if (c.mode == TweenCore::Mode::Normal) {
        const float inc = c.loopType == LoopType::Incremental ? static_cast<float>(loopIdx) : 0.f;
        for (int i = 0; i < 4; ++i) {
            const float change = c.to[i] - c.from[i];
            // An eased value of exactly 0 or 1 takes the stored end point, since from + change * e
            // could round to something slightly off.
            const float base = e == 1 ? c.to[i] : (e == 0 ? c.from[i] : c.from[i] + change * e);
            // Incremental adds the change of each loop passed: from 0 to 10, halfway through loop
            // index 2, gives 5 + 20 = 25.
            v[i] = inc == 0 ? base : base + change * inc;
        }
    } else {
        const Vec3 off = PathOffset(c.ext->shakePoints, e);
        v[0] += off.x;
        v[1] += off.y;
        v[2] += off.z;
    }
    if (c.setTransform) {
        if (!TargetAlive(c, unchanged)) return;
        // The target's object needs no look of its own: alive with its target.
        Transform* tr = c.transform;
        // The cached pointer is used only when the live target guarantees it. Otherwise the object
        // is looked up through its Ref, and nothing is written if it is gone.
        if (!c.targetHolds || !c.hasTarget) {
            GameObject* g = c.ext->object.get();
            tr = g ? &g->transform() : nullptr;
        }
        if (tr) c.setTransform(*tr, v);
        return;
    }
    if (!c.ext->set || !TargetAlive(c, unchanged)) return;
    try {
        c.ext->set(v);
    } catch (const std::exception& e) {
        Log::Error("Exception in a tween's setter: {}", e.what());
    }
}

// Declared ahead because the calls form a cycle: GotoChild, ApplyAt, ApplySequence, SeqForward and
// back to GotoChild.
void ApplyAt(TweenCore& c, double pos, bool done, bool fire, const TargetsUnchanged* unchanged = nullptr);

// Moves a nested tween to localTime (its delay included) on its sequence's timeline.
void GotoChild(TweenCore& ch, double localTime, bool fire) {
    if (ch.killed || !TargetAlive(ch)) return;
    double t = localTime - ch.delay;
    if (t < 0) {
        // A tween whose time hasn't come is left alone, so its start value is not read too early.
        // One that has already started goes back to its start.
        if (!ch.started) return;
        t = 0;
    }
    if (!ch.started) {
        Startup(ch);
        if (ch.killed || !TargetAlive(ch)) return;
    }
    const double full = ch.FullDuration();
    const bool done = t >= full - kEps;
    ch.position = done ? full : t;
    ApplyAt(ch, ch.position, done, fire);
    // Moves with fire false set values only: OnUpdate and OnComplete are skipped and complete is
    // left as it is.
    if (!fire) return;
    if (ch.hasOnUpdate) Fire(ch.ext->onUpdate, "OnUpdate");
    // complete makes OnComplete fire once per pass; it has to be cleared before the next loop.
    if (done && !ch.complete) {
        ch.complete = true;
        Fire(ch.ext->onComplete, "OnComplete");
    }
}

void Rewind(TweenCore& s) {
    auto& items = s.ext->items;
    // Goes from last to first, so when several items write the same property, the start value of
    // the earliest one is written last and stays.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        it->done = false;
        if (!it->tween) continue;
        TweenCore& ch = *it->tween;
        ch.complete = false;
        ch.ext->seqLoop = 0;
        // started is kept, so the next loop reuses the start and end values read the first time.
        if (ch.started) ch.position = 0;
        if (ch.kind == TweenCore::Kind::Sequence)
            Rewind(ch);
        else if (ch.started)
            GotoChild(ch, 0, false);
    }
}

// Plays the items due by p in list order. Finished items are skipped through done, so each runs
// once per loop.
void SeqForward(TweenCore& s, double p) {
    auto& items = s.ext->items;
    for (size_t i = 0; i < items.size(); ++i) {
        // Checked for every item, because a callback of the previous one may have killed the
        // sequence.
        if (s.killed) return;
        auto& it = items[i];
        if (it.done || p + kEps < it.at) continue;
        if (it.tween) {
            const double local = p - it.at;
            const double full = it.tween->delay + it.tween->FullDuration();
            const bool end = local >= full - kEps;
            auto child = it.tween;  // kept alive through its callbacks
            // A child that is passed over lands exactly on its end: at 0.5 and 0.3 s long, with p
            // 1.0, it goes to 0.3 rather than 0.5.
            GotoChild(*child, end ? full : local, true);
            // Indexed again rather than through it, since callbacks may have grown the list and
            // left that reference dangling.
            if (end) items[i].done = true;
        } else {
            // Marked and copied before the call, so the callback can neither run twice nor be
            // destroyed while running.
            it.done = true;
            auto fn = it.callback;
            Fire(fn, "sequence callback");
        }
    }
}

void SeqBackward(TweenCore& s, double p) {
    auto& items = s.ext->items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // Going backwards skips plain callbacks, and tweens that never started have nothing to
        // undo.
        if (!it->tween || !it->tween->started) continue;
        const double full = it->tween->delay + it->tween->FullDuration();
        // The clamp puts children that lie wholly after p at their start and those wholly before
        // it at their end.
        GotoChild(*it->tween, std::clamp(p - it->at, 0.0, full), false);
    }
}

void ApplySequence(TweenCore& s, double pos, bool done, bool fire) {
    TweenExtras& x = *s.ext;
    const double dur = x.seqDuration;
    // Without a length there is no loop to compute, and dur is a divisor below. Only items due at
    // 0 are run.
    if (dur <= 0) {
        SeqForward(s, 0);
        return;
    }
    const int lastLoop = s.loops < 0 ? std::numeric_limits<int>::max() : s.loops - 1;
    // With loops of 1 s and 4 of them, pos 2.5 gives loop index 2 and local 0.5. The min keeps the
    // index from passing the last loop.
    const int loopIdx = done ? lastLoop : std::min(lastLoop, static_cast<int>(std::floor(pos / dur)));
    double local = done ? dur : pos - loopIdx * dur;
    // The ease bends the time of the whole loop, on top of the ease of each nested tween.
    local = EaseCurve::Evaluate(s.ease, static_cast<float>(local / dur)) * dur;
    auto forwardLoop = [&](int loop) { return s.loopType != LoopType::Yoyo || loop % 2 == 0; };
    // Finish each loop passed since the last step, then start the next one.
    for (int guard = 0; x.seqLoop < loopIdx && !s.killed; ++guard) {
        // At most 100 loops are played out in one step; beyond that seqLoop jumps straight to
        // loopIdx. This bounds the work when a long step meets a very short loop.
        if (guard < 100) {
            if (forwardLoop(x.seqLoop))
                SeqForward(s, dur);
            else
                SeqBackward(s, 0);
        }
        x.seqLoop = guard < 100 ? x.seqLoop + 1 : loopIdx;
        for (auto& it : x.items) it.done = false;
        if (s.loopType != LoopType::Yoyo) {
            // Restart and Incremental put the children back at their start before the next loop.
            // Yoyo leaves the values where they are, since its next loop sets out from there.
            Rewind(s);
        } else {
            for (auto& it : x.items)
                if (it.tween) it.tween->complete = false;
        }
    }
    if (s.killed) return;
    if (forwardLoop(x.seqLoop)) {
        if (fire)
            SeqForward(s, local);
        else
            SeqBackward(s, local);
    } else {
        // A backward loop mirrors time: 0.25 into a loop of 1 s shows the children at 0.75.
        SeqBackward(s, dur - local);
    }
}

void ApplyAt(TweenCore& c, double pos, bool done, bool fire, const TargetsUnchanged* unchanged) {
    switch (c.kind) {
        case TweenCore::Kind::Value: ApplyValue(c, pos, done, unchanged); break;
        case TweenCore::Kind::Sequence: ApplySequence(c, pos, done, fire); break;
        case TweenCore::Kind::Callback: break;
    }
}

// Sets a top-level tween to pos and fires its callbacks; completes it at its end.
void GotoTop(TweenCore& c, double pos, const TargetsUnchanged* unchanged = nullptr) {
    // An endless tween gets an infinite end, so only a zero duration can make it done here.
    const double full = c.loops < 0 ? std::numeric_limits<double>::infinity() : c.FullDuration();
    const bool done = c.duration <= 0 && c.kind != TweenCore::Kind::Sequence ? true : pos >= full - kEps;
    c.position = done ? (std::isfinite(full) ? full : pos) : pos;
    ApplyAt(c, c.position, done, true, unchanged);
    // Applying the value may have killed the tween or found its target gone, and then no more
    // callbacks run.
    if (c.killed) return;
    if (c.hasOnUpdate) Fire(c.ext->onUpdate, "OnUpdate");
    if (!done || c.killed) return;
    // Set before OnComplete, so a Complete call from inside that callback only kills and doesn't
    // fire it again.
    c.complete = true;
    Fire(c.ext->onComplete, "OnComplete");
    MarkKilled(c);
}

}  // namespace

double TweenCore::FullDuration() const {
    const double one = kind == Kind::Sequence ? ext->seqDuration : std::max(0.f, duration);
    // Endless tweens, with loops -1, fall through to the length of one loop.
    return loops > 1 ? one * loops : one;
}

std::shared_ptr<TweenCore> MakeTweenCore(TweenCore::Kind kind) {
    return std::allocate_shared<TweenCore>(PoolAllocator<TweenCore>(), kind);
}

void Advance(TweenCore& c, double dt, const TargetsUnchanged* unchanged) {
    if (c.killed || c.complete || !TargetAlive(c, unchanged)) return;
    // A dt of 0, as when time stands still, does nothing at all: no start and no OnUpdate.
    if (c.paused || !(dt > 0)) return;
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay - kEps) return;
        // Time left over from the delay counts as play time: a delay of 0.5 with 0.51 elapsed goes
        // on with 0.01.
        dt = std::max(0.0, c.delayElapsed - c.delay);
        c.delayElapsed = c.delay;
    }
    if (!c.started) {
        Startup(c);
        if (c.killed || !TargetAlive(c, unchanged)) return;
    }
    GotoTop(c, c.position + dt, unchanged);
}

// Jumping to the end ignores both pause and any delay left, and starts the tween first if needed
// so that its end value is known. If the target turns out to be gone, killed is already set when
// MarkKilled is reached, so OnKill doesn't fire.
void KillCore(TweenCore& c, bool complete) {
    if (c.killed) return;
    if (complete && !c.complete && TargetAlive(c)) {
        if (!c.started) Startup(c);
        if (c.killed || !TargetAlive(c)) return;
        if (c.loops < 0) {
            // Looping forever: the end of the current loop counts as the end.
            const double one = c.kind == TweenCore::Kind::Sequence ? c.ext->seqDuration : c.duration;
            // Makes the loops finite so that GotoTop can finish: position 1.2 with loops of 0.5
            // gives 3 loops, ending at 1.5.
            c.loops = one > 0 ? static_cast<int>(std::floor(c.position / one)) + 1 : 1;
        }
        GotoTop(c, c.FullDuration());
        return;
    }
    MarkKilled(c);
}

}  // namespace engine::detail
