#pragma once
// The sashimi board: the reference cycle whose cutting animation runs at a speed that fits the
// work time (8 / work time), without the anti-overcook effect.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class SashimiMachineController : public BurnTimerMachine {
public:
    SashimiMachineController() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.colliderOffAtFill = true;
        t.antiOverCookAtFill = false;
        t.hideEffectOnLeave = false;
        t.instantEffectRaised = false;
        return t;
    }
    // The cutting animation's time scale for a work time (1 when there is no time to fill).
    static float CuttingTimeScale(float workDuration) { return workDuration > 0 ? 8.0f / workDuration : 1.0f; }

protected:
    void OnFillAnimation() override {
        if (auto* a = animationController.get()) a->PlayAnimation("lv1", true, CuttingTimeScale(workDuration));
    }
};

}  // namespace jambry
