#pragma once
// The station animation wrapper over a state-machine animator: states by name, pause by disabling
// the animator. The skin is set on the skeleton the animator drives.
#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "stations/MachineAnimationController.h"

namespace jambry {

class MecanimAnimationController : public MachineAnimationController {
public:
    engine::Ref<engine::Animator> animator;               // the object's own when unset
    engine::Ref<engine::SkeletonAnimation> skeletonMecanim;

    void Awake() override;
    void Start() override {}

    void SetMachineSkin(const std::string& skinName) override;
    // Plays the animator state; looping is the state's own setting.
    void PlayAnimation(const std::string& anim, bool isLoop) override;
    void Pause() override;
    void Resume() override;
    using MachineAnimationController::PlayAnimation;
};

}  // namespace jambry
