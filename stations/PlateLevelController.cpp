/*
 * Switches on the plates whose index is below a limit, once at start. For id 1000 the limit is the
 * level of station 120; for other ids it is a unit count.
 */
#include "stations/PlateLevelController.h"

#include "stations/MachineDataSource.h"

namespace jambry {

void PlateLevelController::Start() {
    if (machineId == CocktailPlates) {
        const int level = MachineDataSource::GetMachineLevel(CocktailStation, false);
        if (level < 1 || level > 3) return;  // any other level changes nothing
        for (size_t i = 0; i < plates.size(); ++i)
            if (auto* p = plates[i].get()) p->gameObject()->SetActive(static_cast<int>(i) < level);
        return;
    }
    const bool unlocked = MachineDataSource::IsMachineUnlocked(machineId, isEvent);
    auto* first = plates.empty() ? nullptr : plates.front().get();
    // The unlock is asked by machineId but the count by the first plate's id; without a first
    // plate the count is 0 and all are hidden.
    const int count = first ? MachineDataSource::GetMachineCount(first->id, isEvent) : 0;
    for (size_t i = 0; i < plates.size(); ++i)
        if (auto* p = plates[i].get()) p->gameObject()->SetActive(unlocked && static_cast<int>(i) < count);
}

}  // namespace jambry
