#pragma once
// The kachang station: shaves one batch of ice dessert for every empty bowl at once, by itself. Its
// body is a second skeleton that shows the station level while the main one shows the ingredient's.
#include "engine/Object.h"
#include "stations/AutoCycleMachine.h"
#include "stations/MachineAnimationController.h"

namespace jambry {

class KachangMachine : public AutoCycleMachine {
public:
    engine::Ref<MachineAnimationController> machineBody;

    KachangMachine();

protected:
    void ApplyStartupLook() override;
    void OnFillAnimation() override;
    void OnDoneAnimation() override {}  // the animation stays as it is
    void OnIdleAnimation() override;
};

}  // namespace jambry
