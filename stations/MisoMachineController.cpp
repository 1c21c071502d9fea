/*
 * Configures the shared batch cycle through its traits alone; the cooking, plates and taps run in
 * BatchMachine.
 */
#include "stations/MisoMachineController.h"

namespace jambry {

namespace {
BatchTraits MisoTraits() {
    BatchTraits t;
    t.plates = BatchTraits::Plates::ByLevel;
    t.hold = BatchTraits::Hold::NextFrame;
    t.managedCollider = true;
    t.processSound = true;
    t.makingSound = false;
    t.doneAnimation = "lv3";
    return t;
}
}  // namespace

MisoMachineController::MisoMachineController() : BatchMachine(MisoTraits()) {}

}  // namespace jambry
