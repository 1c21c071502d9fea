/*
 * Sets up the shared batch cycle of BatchMachine by passing it a set of traits; the class adds no
 * behaviour of its own.
 */
#include "stations/TakoyakiMachineController.h"

namespace jambry {

namespace {
BatchTraits TakoyakiTraits() {
    BatchTraits t;
    t.plates = BatchTraits::Plates::ByLevelEverUnlocked;
    t.hold = BatchTraits::Hold::NextFrame;
    t.managedCollider = true;
    t.processSound = true;
    t.makingSound = false;
    t.doneAnimation = "lv2";
    return t;
}
}  // namespace

TakoyakiMachineController::TakoyakiMachineController() : BatchMachine(TakoyakiTraits()) {}

}  // namespace jambry
