/*
 * Forwards the station's animation calls to the animator and the skeleton, skipping whichever of
 * them is unset.
 */
#include "stations/MecanimAnimationController.h"

#include "engine/Time.h"

namespace jambry {

void MecanimAnimationController::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void MecanimAnimationController::SetMachineSkin(const std::string& skinName) {
    if (auto* s = skeletonMecanim.get()) s->SetSkin(skinName);
}

void MecanimAnimationController::PlayAnimation(const std::string& anim, bool /*isLoop*/) {
    if (auto* a = animator.get()) a->Play(anim);
    // Name and time are recorded even without an animator, so they tell which state was last asked
    // for, not what is on screen.
    currentAnim = anim;
    animTimeStamp = static_cast<float>(engine::Time::time());
}

void MecanimAnimationController::Pause() {
    if (auto* a = animator.get()) a->SetEnabled(false);
}

void MecanimAnimationController::Resume() {
    if (auto* a = animator.get()) a->SetEnabled(true);
}

}  // namespace jambry
