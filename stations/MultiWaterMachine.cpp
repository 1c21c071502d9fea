/*
 * Applies the first dispenser's level and count to the group at start, then offers each tap to the
 * dispensers in index order. The count decides which dispensers are shown. The level picks the
 * body and the tap area, and limits how many dispensers a tap asks.
 */
#include "stations/MultiWaterMachine.h"

#include "engine/TapArea.h"
#include "stations/MachineDataSource.h"

#include <algorithm>

namespace jambry {

void MultiWaterMachine::Start() {
    originScale = transform().localScale;
    // Without a first dispenser the count stays 0, which hides every unit, and machineLevel keeps
    // the value it had.
    auto* first = machines.empty() ? nullptr : machines.front().get();
    int count = 0;
    if (first) {
        machineLevel = MachineDataSource::GetMachineLevel(first->id, isEvent);
        count = MachineDataSource::GetMachineCount(first->id, isEvent);
    }
    for (size_t i = 0; i < machines.size(); ++i)
        if (auto* m = machines[i].get()) m->gameObject()->SetActive(static_cast<int>(i) < count);
    // The match is exact, not clamped: level 2 shows only the body at index 1, and a level past
    // the list shows none.
    for (size_t i = 0; i < machineBodies.size(); ++i)
        if (auto* b = machineBodies[i].get()) b->SetActive(machineLevel == static_cast<int>(i) + 1);
    engine::Ref<MultiWaterMachine> self(this);
    for (size_t i = 0; i < machineColliders.size(); ++i) {
        auto* c = machineColliders[i].get();
        if (!c) continue;
        c->SetActive(machineLevel == static_cast<int>(i) + 1);
        // A tap on the level's tap area reaches the group.
        if (auto* area = c->GetComponent<engine::TapArea>(); area && area->gameObject() != gameObject())
            area->onPress = [self] {
                if (auto* g = self.get()) g->OnSelect(0);
            };
    }
}

bool MultiWaterMachine::ServeFood() {
    const int asked = std::min(machineLevel, static_cast<int>(machines.size()));
    for (int i = 0; i < asked; ++i)
        if (auto* m = machines[static_cast<size_t>(i)].get(); m && m->ServeFood()) return true;
    return false;
}

}  // namespace jambry
