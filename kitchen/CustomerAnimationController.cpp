/*
 * Plays a customer's looping animations and changes the waiting mood only at the end of a loop.
 * The skeleton's Complete event sets isCompleted, and a new animation clears it;
 * UpdateWaitingAnimation does nothing until it is set, so moods never cut a loop short.
 */
#include "kitchen/CustomerAnimationController.h"

#include "core/AudioController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

#include <cmath>

namespace jambry {

namespace {
void Sfx(const std::string& clip) {
    if (auto* audio = AudioController::instance()) audio->PlaySfx(clip);
}
}  // namespace

engine::SkeletonAnimation* CustomerAnimationController::Skeleton() {
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true);
    auto* sk = skeletonAnimation.get();
    // Skeleton runs on every use, so the flag keeps the handlers from being added twice. They hold
    // a Ref because the event may fire after this component is gone.
    if (sk && !subscribed_) {
        subscribed_ = true;
        engine::Ref<CustomerAnimationController> self(this);
        sk->state().Start += [self](engine::TrackEntry&) {
            if (auto* c = self.get()) c->isCompleted = false;
        };
        sk->state().Complete += [self](engine::TrackEntry&) {
            if (auto* c = self.get()) c->OnAnimationComplete();
        };
    }
    return sk;
}

void CustomerAnimationController::Start() { Skeleton(); }

void CustomerAnimationController::PlayAnimation(const std::string& anim, bool /*isLoop*/) {
    if (auto* sk = Skeleton()) sk->state().SetAnimation(0, anim, true);
    currentAnim = anim;
    isCompleted = false;
}

void CustomerAnimationController::OnAnimationComplete() {
    isCompleted = true;
    // About one finished idle loop in four is followed by "idle_nor". As that name differs from
    // Idle_Hash, the next mood update after its loop returns to idle if patience is still above
    // half.
    if (currentAnim == Idle_Hash && engine::Random::Range(0, 100) > 75) PlayAnimation("idle_nor", true);
}

void CustomerAnimationController::UpdateWaitingAnimation(float percentTimeRemain) {
    if (!isCompleted) return;
    // The limits belong to the worse mood: exactly 0.5 gives discomfort and exactly 0.25
    // frustrating. Comparing with currentAnim makes each sound play once on entering the mood.
    if (percentTimeRemain > 0.5f) {
        if (currentAnim != Idle_Hash) PlayAnimation(Idle_Hash, true);
    } else if (percentTimeRemain > 0.25f) {
        if (currentAnim != Discomfort_Hash) {
            PlayAnimation(Discomfort_Hash, true);
            Sfx(angrySfx);
        }
    } else if (currentAnim != Frustrating_Hash) {
        PlayAnimation(Frustrating_Hash, true);
        Sfx(sadSfx);
    }
}

void CustomerAnimationController::SetSkeletonState(bool isFlip) {
    auto* sk = Skeleton();
    auto& t = sk ? sk->transform() : transform();
    // Starting from the absolute value keeps the size and makes repeated calls with the same flag
    // harmless: -0.8 with isFlip false gives 0.8.
    t.localScale.x = std::fabs(t.localScale.x) * (isFlip ? -1.0f : 1.0f);
}

void CustomerAnimationController::PlayAppearAudioClip() { Sfx(appearSfx); }
void CustomerAnimationController::PlayHappyAudioClip() { Sfx(happySfx); }

}  // namespace jambry
