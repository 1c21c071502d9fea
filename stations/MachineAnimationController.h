#pragma once
// The station's skeletal animation: skin by upgrade level, named animations on track 0, and the
// pause the stations hold after the level has ended.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"

#include <string>

namespace jambry {

class MachineAnimationController : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;  // the object's own when unset
    std::string currentAnim;
    float animDuration = 0;
    float animTimeStamp = 0;
    float originTimeScale = 1;

    void Awake() override;
    void Start() override;

    virtual void SetMachineSkin(const std::string& skinName);
    virtual void PlayAnimation(const std::string& anim, bool isLoop);
    virtual void Pause();
    virtual void Resume();
    virtual void PlayAnimation(const std::string& anim, bool isLoop, float timeScale);

protected:
    // The skeleton's animation state, once the component has started (nullptr before or without one).
    engine::AnimationState* spineAnimationState();

};

}  // namespace jambry
