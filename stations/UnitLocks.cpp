/*
 * Applies a station's unlock state and unit count to its row of units and lock covers. The first
 * unit's id stands for the whole group, so units in one list must belong to the same station.
 */
#include "stations/UnitLocks.h"

#include "stations/MachineDataSource.h"

namespace jambry {

UnitLocks::Progress UnitLocks::Of(const std::vector<engine::Ref<Machine>>& units) {
    auto* first = units.empty() ? nullptr : units.front().get();
    if (!first) return {};
    return {MachineDataSource::IsMachineUnlocked(first->id, false), MachineDataSource::GetMachineCount(first->id, false)};
}

void UnitLocks::ShowLocks(const std::vector<engine::Ref<Machine>>& units,
                          const std::vector<engine::Ref<engine::GameObject>>& locks) {
    if (units.empty()) return;
    const Progress progress = Of(units);
    // With a count of 2 and three units, locks 0 and 1 are hidden and lock 2 shows. The shorter
    // list ends the loop.
    for (size_t i = 0; i < units.size() && i < locks.size(); ++i)
        if (auto* lock = locks[i].get()) lock->SetActive(!progress.InPlay(i));
}

// Takes the progress from the caller, so one result of Of can serve several calls.
void UnitLocks::SwitchUnits(const std::vector<engine::Ref<Machine>>& units, const Progress& progress) {
    for (size_t i = 0; i < units.size(); ++i)
        if (auto* m = units[i].get()) m->gameObject()->SetActive(progress.InPlay(i));
}

}  // namespace jambry
