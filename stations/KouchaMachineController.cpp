/*
 * Only selects options of the shared automatic cycle: one plate at a time, work time by level.
 */
#include "stations/KouchaMachineController.h"

namespace jambry {

namespace {
AutoCycleTraits KouchaTraits() {
    AutoCycleTraits t;
    t.onePlate = true;
    t.workByLevel = true;
    return t;
}
}  // namespace

KouchaMachineController::KouchaMachineController() : AutoCycleMachine(KouchaTraits()) {}

}  // namespace jambry
