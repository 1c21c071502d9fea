/*
 * Turns live booster and machine data into a delay in seconds; a missing controller reads as no
 * booster or as zero work time, so the caller still gets its margin.
 */
#include "kitchen/tutorials/StationTutorialWait.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"

namespace jambry {

bool StationTutorialWait::InstantCookActive() {
    auto* store = LevelDataController::instance.get();
    return store && store->CheckItemActive(InstantCook);
}

float StationTutorialWait::WorkTime(int machineId) {
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetMachineWorkTime(machineId, false) : 0.0f;
}

float StationTutorialWait::Of(int machineId, float margin) {
    return InstantCookActive() ? InstantWait : WorkTime(machineId) + margin;
}

}  // namespace jambry
