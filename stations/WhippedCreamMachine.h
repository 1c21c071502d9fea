#pragma once
// The whipped-cream station: the reference cycle without a tap area of its own, cooking sound or
// anti-overcook effect.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class WhippedCreamMachine : public BurnTimerMachine {
public:
    WhippedCreamMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.managedCollider = false;
        t.cookingSound = false;
        t.antiOverCookAtFill = false;
        t.hideEffectOnLeave = false;
        t.instantEffectRaised = false;
        return t;
    }
};

}  // namespace jambry
