/*
 * Extends the dispenser to a row of glasses held in foods, where an empty slot is a glass to fill.
 * One refill fills the whole row: when it completes, Update spawns a drink in each empty slot.
 * ServeFood takes from the row and restarts the shared refill, so filled glasses can still be
 * served while it runs.
 */
#include "stations/WineMachine.h"

#include "core/ItemType.h"
#include "stations/MachineDataSource.h"
#include "stations/StationFx.h"

#include <algorithm>

namespace jambry {

void WineMachine::ReadStartupData() {
    isReady = true;
    machineLevel = MachineDataSource::GetMachineLevel(id, isEvent);
    // A negative level would turn into a huge size in the cast below.
    if (machineLevel < 0) machineLevel = 0;
    if (static_cast<int>(foods.size()) < machineLevel) foods.resize(static_cast<size_t>(machineLevel));
}

// Falls back to the dispenser itself when the list is too short or the anchor is gone.
engine::GameObject* WineMachine::Anchor(int i) {
    if (i < static_cast<int>(foodSpawnPos.size()))
        if (auto* a = foodSpawnPos[static_cast<size_t>(i)].get()) return a;
    return gameObject();
}

void WineMachine::Update() {
    if (!isPlaying) {
        if (auto* a = animationController.get()) a->Pause();
        return;
    }
    if (AdvanceRefill()) {
        isReady = true;
        PlayAnim("lv4", false);
        StationFx::PlaySfx(completeSfx);
        return;
    }
    // Empty slots wait here until the refill completes, even if other glasses are still full.
    if (state != MachineStates::Completed || !isReady) return;
    if (static_cast<int>(foods.size()) < machineLevel) foods.resize(static_cast<size_t>(machineLevel));
    for (int i = 0; i < machineLevel; ++i) {
        auto& slot = foods[static_cast<size_t>(i)];
        // Filled slots are skipped, so glasses left from the last round are not spawned twice.
        if (!slot)
            if (auto* pool = pool_.Get()) slot = pool->SpawnFoodById(foodId, Anchor(i));
        if (MachineDataSource::CheckItemActive(ItemId(ItemType::AutoServe)) && ServeFood()) {
            isReady = false;
            SpawnAutoServeEffect();
        }
    }
    PlayAnim("idle", false);
}

bool WineMachine::ServeFood() {
    if (!isPlaying) return false;
    auto* customers = customers_.Get();
    if (!customers || !customers->CheckFood(foodId)) return false;
    // Bounds the loop by both numbers, as foods is a public list and may be shorter than the
    // level.
    const int glasses = std::min(machineLevel, static_cast<int>(foods.size()));
    for (int i = 0; i < glasses; ++i) {
        auto& slot = foods[static_cast<size_t>(i)];
        auto* drink = slot.get();
        // With three glasses and the first one empty, the tap goes to the second.
        if (!drink) continue;
        if (drink->OnClick()) {
            StationFx::PlaySfx(foodServeSfx);
            slot.reset();
        }
        // StartRefill accepts only Standby, so this also lets a serve during a refill start the
        // countdown again from the full time.
        state = MachineStates::Standby;
        FillIngredent();
        return true;
    }
    return false;
}

}  // namespace jambry
