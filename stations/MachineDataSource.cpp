/*
 * Answers questions about upgrades and unlocks from one of two stores, the event record or the
 * player's data. Read makes that choice and gives the fallback when the chosen store is missing,
 * so without data a station counts as unlocked, at level 1, with one unit. The current level comes
 * from LevelDataController, and nothing is cached here, so each call asks again.
 */
#include "stations/MachineDataSource.h"

#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/LevelDataController.h"

namespace jambry {

namespace {
EventDataController* EventData() { return EventDataController::Instance.get(); }
int CurrentLevelId() {
    auto* l = LevelDataController::instance.get();
    return l && l->currentLevel ? l->currentLevel->id : 0;
}

// The answer of the event record or of the player's data, or the fallback without that service.
template <class T, class Ask>
T Read(bool isEvent, T fallback, Ask ask) {
    // The stores never stand in for each other: an event question without an event record gets the
    // fallback, not the player's value. ask is a generic lambda compiled for both stores, so any
    // method it calls must exist on each.
    if (isEvent) {
        auto* ev = EventData();
        return ev ? ask(*ev) : fallback;
    }
    auto* dc = Data();
    return dc ? ask(*dc) : fallback;
}
}  // namespace

float MachineDataSource::GetMachineWorkTime(int machineId, bool isEvent, float fallback) {
    return Read(isEvent, fallback, [&](auto& data) { return data.GetMachineWorkTime(machineId, false); });
}

int MachineDataSource::GetMachineLevel(int machineId, bool isEvent) {
    return Read(isEvent, 1, [&](auto& data) { return data.GetMachineLevel(machineId); });
}

int MachineDataSource::GetMachineCount(int machineId, bool isEvent) {
    return Read(isEvent, 1, [&](auto& data) { return data.GetMachineCount(machineId); });
}

int MachineDataSource::GetIngredientLevel(int ingredientId, bool isEvent) {
    return Read(isEvent, 1, [&](auto& data) { return data.GetIngredientLevel(ingredientId); });
}

bool MachineDataSource::IsMachineUnlocked(int machineId, bool isEvent) {
    return IsMachineUnlockedAt(machineId, CurrentLevelId(), isEvent);
}

// Takes the level as an argument, so a caller can ask about one other than the current.
bool MachineDataSource::IsMachineUnlockedAt(int machineId, int levelId, bool isEvent) {
    return Read(isEvent, true, [&](auto& data) { return data.IsMachineUnlocked(machineId, levelId); });
}

bool MachineDataSource::IsIngredientUnlocked(int ingredientId, bool isEvent) {
    return Read(isEvent, true, [&](auto& data) { return data.IsIngredientUnlocked(ingredientId, CurrentLevelId()); });
}

int MachineDataSource::CurrentConditionType() {
    auto* l = LevelDataController::instance.get();
    return l && l->currentLevel ? l->currentLevel->ConditionType() : 0;
}

// Without level data no item counts as active, whereas the unlock questions fall back to true.
bool MachineDataSource::CheckItemActive(int itemId) {
    auto* l = LevelDataController::instance.get();
    return l && l->CheckItemActive(itemId);
}

}  // namespace jambry
