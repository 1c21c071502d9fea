#pragma once
// The yakitori grill: a tray tap grills one batch of skewers, one skewer unit per station level,
// that goes on every empty skewer place of its skewer plates.
#include "engine/Object.h"
#include "stations/BatchMachine.h"
#include "stations/MachineAnimationController.h"

#include <string>
#include <vector>

namespace jambry {

class YakitoriMachineController : public BatchMachine {
public:
    std::vector<engine::Ref<MachineAnimationController>> animationControllers;  // one per skewer unit
    int machineLevel = 1;

    YakitoriMachineController();

    // Plays the animation, looping, on the first machineLevel skewers; pauses them.
    void PlayAnimation(const std::string& name);
    void PauseAllAnimation();

protected:
    bool ReadsEventData() const override { return isEvent; }
    void ApplyStartupLook() override;
    void OnFillAnimation() override { PlayAnimation("lv1"); }
    void OnDoneAnimation() override { PlayAnimation("lv2"); }
    void OnIdleAnimation() override { PlayAnimation("idle"); }
    void PauseAnimations() override { PauseAllAnimation(); }
};

}  // namespace jambry
