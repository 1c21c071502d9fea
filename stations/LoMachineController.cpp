/*
 * Pairs the pot list with its list of covers, once at start.
 */
#include "stations/LoMachineController.h"

#include "stations/UnitLocks.h"

namespace jambry {

void LoMachineController::Start() { UnitLocks::ShowLocks(lobsterMachine, steakLocks); }

}  // namespace jambry
