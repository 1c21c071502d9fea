#pragma once
// The curry pot: a tap on it cooks one batch for every empty plate; its body is a second skeleton
// that shows the station level while the main one shows the ingredient's.
#include "stations/BatchMachine.h"
#include "engine/Object.h"
#include "stations/MachineAnimationController.h"

namespace jambry {

class CurryMachine : public BatchMachine {
public:
    engine::Ref<MachineAnimationController> machineBody;

    CurryMachine();

protected:
    void ApplyStartupLook() override;
    void OnFillAnimation() override;
    void OnIdleAnimation() override;
    void PauseAnimations() override;
};

}  // namespace jambry
