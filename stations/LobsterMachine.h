#pragma once
// The lobster pot: the reference cycle; a pro player gets the long burn countdown, and the pot of
// station 410 shows its extra pan from a station level on.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class LobsterMachine : public BurnTimerMachine {
public:
    static constexpr int PanStationId = 410;

    engine::Ref<engine::GameObject> ChaoGang;  // the extra pan
    int levelUnlock = 0;                        // station level from which the pan shows

    LobsterMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.data = BurnTimerTraits::Data::Normal;
        t.burnTimePro = 23;
        return t;
    }

protected:
    void ApplyStartupLook() override;
};

}  // namespace jambry
