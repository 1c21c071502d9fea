/*
 * Reads the station's progress once at wake, switches the units and a tap area to match, and later
 * routes taps to the units. The unit count limits how many units are shown, while the level limits
 * how many a tap asks. OnAwake must therefore run before the first tap.
 */
#include "stations/MultiMachineController.h"

#include "engine/TapArea.h"
#include "stations/MachineDataSource.h"

#include <algorithm>

namespace jambry {

void MultiMachineController::OnAwake() {
    // The first unit's id stands for the whole group; without a first unit, id 0 is looked up.
    auto* first = machines.empty() ? nullptr : machines.front().get();
    const int id = first ? first->id : 0;
    isMachineUnlock = MachineDataSource::IsMachineUnlocked(id, isEvent);
    machineLevel = MachineDataSource::GetMachineLevel(id, isEvent);
    machineCount = MachineDataSource::GetMachineCount(id, isEvent);
    for (size_t i = 0; i < machines.size(); ++i)
        if (auto* m = machines[i].get()) m->gameObject()->SetActive(InPlay(i));
    if (machineColliders.empty()) return;
    // Level 1 gives index 0; with 3 areas, level 5 gives 4, which is clamped to 2.
    const int index = std::clamp(machineLevel - 1, 0, static_cast<int>(machineColliders.size()) - 1);
    auto* area = machineColliders[static_cast<size_t>(index)].get();
    if (!area) return;
    area->SetActive(true);
    // A tap on the level's tap area reaches the group.
    if (auto* tap = area->GetComponent<engine::TapArea>(); tap && area != gameObject()) {
        engine::Ref<MultiMachineController> self(this);
        tap->onPress = [self] {
            if (auto* g = self.get()) g->OnSelect(0);
        };
    }
}

void MultiMachineController::OnSelect(int /*finger*/) {
    const int asked = std::min(machineLevel, static_cast<int>(machines.size()));
    for (int i = 0; i < asked; ++i) {
        auto* m = machines[static_cast<size_t>(i)].get();
        // A unit out of play, or a level that has ended, takes no tap.
        if (!m || !m->gameObject()->activeInHierarchy() || !m->isPlaying) continue;
        // Stopping here lets one tap serve from one unit at most.
        if (m->ServeFood()) return;
    }
}

}  // namespace jambry
