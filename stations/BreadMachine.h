#pragma once
// The reference station: cooks one dish and hands it to the first active plate that takes it.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class BreadMachine : public BurnTimerMachine {
public:
    BreadMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.colliderOffAtFill = true;
        return t;
    }
};

}  // namespace jambry
