#pragma once
// The grill: its meat merges into the dish already on the first active plate that accepts it.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class GrillPorkMachine : public BurnTimerMachine {
public:
    GrillPorkMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.handOver = BurnTimerTraits::HandOver::MergePlate;
        t.data = BurnTimerTraits::Data::Normal;
        t.instantEffectRaised = false;
        return t;
    }

    bool IsMachineStandby() const { return state == MachineStates::Standby; }

protected:
    // Skin by ingredient level; no body sprite.
    void ApplyStartupLook() override;
};

}  // namespace jambry
