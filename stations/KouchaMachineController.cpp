#include "stations/KouchaMachineController.h"

namespace jambry {

namespace {
AutoCycleTraits Traits() {
    AutoCycleTraits t;
    t.onePlate = true;
    t.workByLevel = true;
    return t;
}
}  // namespace

KouchaMachineController::KouchaMachineController() : AutoCycleMachine(Traits()) {}

}  // namespace jambry
