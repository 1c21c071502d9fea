#pragma once
// The cake oven: the reference cycle; its skin follows the station level.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class CakeMachine : public BurnTimerMachine {
public:
    CakeMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.data = BurnTimerTraits::Data::Normal;
        return t;
    }

protected:
    void ApplyStartupLook() override;
};

}  // namespace jambry
