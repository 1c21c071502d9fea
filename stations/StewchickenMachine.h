#pragma once
// The stew pot: the reference cycle with a second skeleton for the pot's body and a body sprite by
// station level; the ready pot settles into its "idle_2" body 0.5 s after the dish is done.
#include "engine/Routine.h"
#include "stations/BurnTimerMachine.h"

#include <string>
#include <vector>

namespace jambry {

class StewchickenMachine : public BurnTimerMachine {
public:
    engine::Ref<MachineAnimationController> machineBodyAnimation;
    engine::Ref<engine::SpriteRenderer> machineBody;
    std::vector<std::string> machineBodiesSprites;

    StewchickenMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.data = BurnTimerTraits::Data::Normal;
        t.instantEffectRaised = false;
        return t;
    }

protected:
    void ApplyStartupLook() override;
    void OnFillAnimation() override;
    void OnReadyAnimation() override;
    void OnBurnAnimation() override { PlayAnim("lv4"); }
    void PlayBody(const std::string& anim, bool loop);

private:
    engine::Routine SettleBody();
};

}  // namespace jambry
