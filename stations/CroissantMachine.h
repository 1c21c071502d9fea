#pragma once
// The croissant oven: the reference cycle without a tap pop, cooking sound or anti-overcook effect;
// a pro player gets the long burn countdown.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class CroissantMachine : public BurnTimerMachine {
public:
    CroissantMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.data = BurnTimerTraits::Data::Normal;
        t.burnTimePro = 23;
        t.managedCollider = false;
        t.cookingSound = false;
        t.antiOverCookAtFill = false;
        t.hideEffectOnLeave = false;
        t.instantEffectRaised = false;
        t.popOnTap = false;
        return t;
    }

protected:
    // Skin by ingredient level; no body sprite.
    void ApplyStartupLook() override;
};

}  // namespace jambry
