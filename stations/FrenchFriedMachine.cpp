/*
 * Configures the shared batch cycle for a fryer that is started by a tap and needs an empty plate,
 * and skins its skeleton by station level, not by ingredient level.
 */
#include "stations/FrenchFriedMachine.h"

#include <string>

namespace jambry {

namespace {
BatchTraits FrenchFriedTraits() {
    BatchTraits t;
    t.startedByTap = true;
    t.tapNeedsEmptyPlate = true;
    t.hold = BatchTraits::Hold::None;
    t.readsUnlock = true;
    t.fillAnimation = "lv2";
    return t;
}
}  // namespace

FrenchFriedMachine::FrenchFriedMachine() : BatchMachine(FrenchFriedTraits()) {}

void FrenchFriedMachine::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(StationLevel()));
}

}  // namespace jambry
