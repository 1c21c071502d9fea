/*
 * Steps a three-state cycle on a timer: more than 5 s of "idle" leads to "on", 12 s of "on" to
 * "off", and 7 s of "off" back to "idle". The wait runs from timeStamp, not from the animation's
 * length, and PlayAnimation restarts it.
 */
#include "hub/zones/AirPlaneAnimationController.h"

#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"

namespace jambry {

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

void AirPlaneAnimationController::Start() {
    currentAnim = "idle";
    timeStamp = Now();
}

void AirPlaneAnimationController::PlayAnimation(const std::string& anim, bool isLoop) {
    currentAnim = anim;
    if (auto* s = skeletonAnimation.get())
        if (auto* entry = s->state().SetAnimation(0, anim, isLoop)) animDuration = entry->animationEnd;
    animTimeStamp = Now();
    timeStamp = Now();
}

void AirPlaneAnimationController::Update() {
    if (!isVisible) return;
    const float since = Now() - timeStamp;
    if (currentAnim == "idle" && since > 5) PlayAnimation("on", false);
    else if (currentAnim == "on" && since > 12) PlayAnimation("off", false);
    else if (currentAnim == "off" && since > 7) PlayAnimation("idle", false);
}

void AirPlaneAnimationController::OnScrollValueChange(engine::Vec2 value) {
    isVisible = value.x > 0.6f;
    // A scroll event in view restarts the wait, so scrolling 4 s into "idle" puts "on" off until 5
    // s after that scroll.
    if (isVisible) timeStamp = Now();
}

void AirPlaneAnimationController::Pause() {
    if (auto* s = skeletonAnimation.get()) s->state().timeScale = 0;
}

void AirPlaneAnimationController::Resume() {
    if (auto* s = skeletonAnimation.get()) s->state().timeScale = originTimeScale;
}

}  // namespace jambry
