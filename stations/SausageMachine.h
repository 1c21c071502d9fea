#pragma once
// The sausage grill: merges its sausage into the dish on the first active plate that accepts it;
// the sausage on the grill is the station's first child object, shown only while one cooks.
#include "stations/BurnTimerMachine.h"

namespace jambry {

class SausageMachine : public BurnTimerMachine {
public:
    int checkSkin = 0;  // non-zero keeps the skin set in the scene

    SausageMachine() : BurnTimerMachine(Traits()) {}
    static BurnTimerTraits Traits() {
        BurnTimerTraits t;
        t.handOver = BurnTimerTraits::HandOver::MergePlate;
        t.data = BurnTimerTraits::Data::Normal;
        t.violateRaised = false;
        return t;
    }
    bool IsMachineStandby() const { return state == MachineStates::Standby; }

protected:
    // The start-up step of this station kind.
    virtual void StartUpSausage();
    void ApplyStartupLook() override { StartUpSausage(); }
    void OnFillAnimation() override;
    void OnEmptiedAnimation() override { ShowSausage(false); }
    void ShowSausage(bool shown);
};

}  // namespace jambry
