/*
 * Handles the two grill groups separately, each machine list with its own covers.
 */
#include "stations/GrillMachineController.h"

#include "stations/UnitLocks.h"

namespace jambry {

void GrillMachineController::Start() {
    UnitLocks::ShowLocks(sausageMachines, sausageLocks);
    UnitLocks::ShowLocks(steakMachines, steakLocks);
}

}  // namespace jambry
