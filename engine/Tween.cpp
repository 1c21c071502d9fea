/*
 * Implements the tween handle as a thin layer over a shared core. Copies of a handle point at the
 * same core, so a setting made through one is seen by all. Each method first checks for an empty
 * handle, where queries return zero, false or an empty id and settings do nothing. Stepping
 * happens elsewhere; only Kill reaches into it, through KillCore.
 */
#include "engine/Tween.h"

#include "engine/Log.h"
#include "engine/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// id() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoId;
}

bool TweenBase::IsActive() const { return core_ && !core_->killed; }
bool TweenBase::IsPlaying() const { return IsActive() && !core_->paused; }
bool TweenBase::IsComplete() const { return core_ && core_->complete; }

float TweenBase::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    if (includeLoops) return static_cast<float>(core_->position);
    const double one = core_->kind == detail::TweenCore::Kind::Sequence ? core_->ext->seqDuration : core_->duration;
    if (one <= 0) return 0;
    // Takes off the whole loops played: position 1.25 with loops of 0.5 leaves 0.25.
    const double inLoop = core_->position - std::floor(core_->position / one) * one;
    // At the end of the last loop the remainder would be 0, so a complete tween reports a full
    // loop instead.
    return static_cast<float>(core_->complete ? one : inLoop);
}

float TweenBase::Duration(bool includeLoops) const {
    if (!core_) return 0;
    // Must come first, because FullDuration counts an endless tween as one loop.
    if (includeLoops && core_->loops < 0) return -1;
    const double one = core_->kind == detail::TweenCore::Kind::Sequence ? core_->ext->seqDuration : core_->duration;
    return static_cast<float>(includeLoops ? core_->FullDuration() : one);
}

int TweenBase::CompletedLoops() const {
    if (!core_) return 0;
    const double one = core_->kind == detail::TweenCore::Kind::Sequence ? core_->ext->seqDuration : core_->duration;
    // The max keeps a loops value of -1 from being returned as a count.
    if (core_->complete) return std::max(1, core_->loops);
    return one > 0 ? static_cast<int>(core_->position / one) : 0;
}

const std::string& TweenBase::id() const { return core_ ? core_->ext->id : kNoId; }

void TweenBase::Kill(bool complete) {
    if (core_) detail::KillCore(*core_, complete);
}

void TweenBase::DoSetEase(Ease e) {
    if (core_) core_->ease = e;
}
void TweenBase::DoSetDelay(float seconds) {
    if (core_) core_->delay = seconds > 0 ? seconds : 0;
}
void TweenBase::DoSetLoops(int loops, LoopType type) {
    if (!core_) return;
    // Keeps loops at -1 or at least 1: -5 becomes -1 and 0 becomes 1.
    core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core_->loopType = type;
}
void TweenBase::DoSetUpdate(bool realtime) {
    if (core_) core_->realtime = realtime;
}
void TweenBase::DoSetId(std::string key) {
    if (core_) core_->ext->id = std::move(key);
}
void TweenBase::DoSetTarget(GameObject* target) {
    if (!core_) return;
    core_->hasTarget = target != nullptr;
    // True only if the target is the very object whose transform is written. A step may then use
    // the cached transform pointer once the target is known to be alive.
    core_->targetHolds = target && target == core_->ext->object.get();
    core_->ext->target = Ref<Object>(target);
    core_->ext->targetObject = target;
}
void TweenBase::DoSetTarget(Component* target) {
    if (!core_) return;
    // A live component's object is alive too.
    GameObject* obj = target ? target->gameObject() : nullptr;
    core_->hasTarget = target != nullptr;
    // A component vouches for the transform through its object, so the objects are compared.
    core_->targetHolds = obj && obj == core_->ext->object.get();
    core_->ext->target = Ref<Object>(target);
    core_->ext->targetObject = obj;
}
void TweenBase::DoSetRelative(bool relative) {
    if (core_) core_->ext->relative = relative;
}
void TweenBase::DoSetPaused(bool paused) {
    if (core_) core_->paused = paused;
}
void TweenBase::DoOnStart(std::function<void()> fn) {
    if (core_) core_->ext->onStart = std::move(fn);
}
void TweenBase::DoOnUpdate(std::function<void()> fn) {
    if (!core_) return;
    core_->ext->onUpdate = std::move(fn);
    // Mirrors whether the callback is set, so a step can skip reading ext. An empty function
    // clears it.
    core_->hasOnUpdate = static_cast<bool>(core_->ext->onUpdate);
}
void TweenBase::DoOnComplete(std::function<void()> fn) {
    if (core_) core_->ext->onComplete = std::move(fn);
}
void TweenBase::DoOnKill(std::function<void()> fn) {
    if (core_) core_->ext->onKill = std::move(fn);
}

}  // namespace engine
