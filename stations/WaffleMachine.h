#pragma once
// The waffle iron: the reference cycle with a second skeleton for the iron's body, which closes
// ("off") when the batter goes in and opens ("on") when the waffle is ready.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class WaffleMachine : public BurnTimerMachine {
public:
    engine::Ref<MachineAnimationController> machineBodyAnimation;

    WaffleMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.data = BurnTimerTraits::Data::Normal;
        return t;
    }

protected:
    void ApplyStartupLook() override;
    void OnFillAnimation() override;
    void OnReadyAnimation() override;
    void PlayBody(const std::string& anim, bool loop);
};

}  // namespace jambry
