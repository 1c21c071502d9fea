#pragma once
// A customer's skeletal animations and sounds, and the waiting mood picked from the patience left.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"

#include <string>

namespace jambry {

class CustomerAnimationController : public engine::Component {
public:
    static constexpr const char* Idle_Hash = "idle";
    static constexpr const char* Discomfort_Hash = "discomfort";
    static constexpr const char* Frustrating_Hash = "frustrating";

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // the object's own when unset
    std::string currentAnim;
    std::string appearSfx, happySfx, angrySfx, sadSfx;
    bool isCompleted = false;

    // Every customer animation loops; isLoop has no effect.
    void PlayAnimation(const std::string& anim, bool isLoop = true);
    void UpdateWaitingAnimation(float percentTimeRemain);
    void SetSkeletonState(bool isFlip);
    void PlayAppearAudioClip();
    void PlayHappyAudioClip();
    void OnAnimationComplete();

    void Start() override;

private:
    engine::SkeletonAnimation* Skeleton();
    bool subscribed_ = false;
};

}  // namespace jambry
