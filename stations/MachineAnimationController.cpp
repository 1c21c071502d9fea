/*
 * Wraps a skeleton so that stations can set skins and play, pause or resume animations without
 * checking that it exists: without one, these calls do nothing. Awake finds the skeleton, Start
 * records its normal speed, and Resume returns to that speed after Pause has set it to 0.
 */
#include "stations/MachineAnimationController.h"

#include "engine/Time.h"

namespace jambry {

void MachineAnimationController::Awake() {
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void MachineAnimationController::Start() {
    // This must run before the first Pause: a speed of 0 recorded here would make Resume keep the
    // skeleton frozen.
    if (auto* s = skeletonAnimation.get()) {
        originTimeScale = s->state().timeScale;
    }
}

engine::AnimationState* MachineAnimationController::spineAnimationState() {
    auto* s = skeletonAnimation.get();
    return s ? &s->state() : nullptr;
}

void MachineAnimationController::SetMachineSkin(const std::string& skinName) {
    if (auto* s = skeletonAnimation.get()) s->SetSkin(skinName);
}

void MachineAnimationController::PlayAnimation(const std::string& anim, bool isLoop) {
    auto* state = spineAnimationState();
    if (!state) return;
    auto* entry = state->SetAnimation(0, anim, isLoop);
    currentAnim = anim;
    animTimeStamp = static_cast<float>(engine::Time::time());
    animDuration = entry ? entry->trackTime : 0;
}

// The speed goes on the track entry, not on the shared state, so it ends with this animation and
// does not disturb the value that Pause and Resume change.
void MachineAnimationController::PlayAnimation(const std::string& anim, bool isLoop, float timeScale) {
    auto* state = spineAnimationState();
    if (!state) return;
    auto* entry = state->SetAnimation(0, anim, isLoop);
    if (entry) entry->timeScale = timeScale;
    currentAnim = anim;
    animTimeStamp = static_cast<float>(engine::Time::time());
}

void MachineAnimationController::Pause() {
    if (auto* state = spineAnimationState()) state->timeScale = 0;
}

void MachineAnimationController::Resume() {
    if (auto* state = spineAnimationState()) state->timeScale = originTimeScale;
}

}  // namespace jambry
