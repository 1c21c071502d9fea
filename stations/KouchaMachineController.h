#pragma once
// The koucha (milk tea) station: pours one cup at a time, standing at the plate it fills, by
// itself; a tap on it serves a waiting customer from its first filled plate. Upgrades make it
// pour faster (the work time is divided by the station level).
#include "stations/AutoCycleMachine.h"

namespace jambry {

class KouchaMachineController : public AutoCycleMachine {
public:
    KouchaMachineController();
};

}  // namespace jambry
