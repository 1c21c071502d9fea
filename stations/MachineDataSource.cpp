#include "stations/MachineDataSource.h"

#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/LevelDataController.h"

namespace jambry {

namespace {
DataController* Data() { return DataController::Instance.get(); }
EventDataController* EventData() { return EventDataController::Instance.get(); }
int CurrentLevelId() {
    auto* l = LevelDataController::instance.get();
    return l && l->currentLevel ? l->currentLevel->id : 0;
}
}  // namespace

float MachineDataSource::GetMachineWorkTime(int machineId, bool isEvent, float fallback) {
    if (isEvent) {
        auto* ev = EventData();
        return ev ? ev->GetMachineWorkTime(machineId, false) : fallback;
    }
    auto* dc = Data();
    return dc ? dc->GetMachineWorkTime(machineId, false) : fallback;
}

int MachineDataSource::GetMachineLevel(int machineId, bool isEvent) {
    if (isEvent) {
        auto* ev = EventData();
        return ev ? ev->GetMachineLevel(machineId) : 1;
    }
    auto* dc = Data();
    return dc ? dc->GetMachineLevel(machineId) : 1;
}

int MachineDataSource::GetMachineCount(int machineId, bool isEvent) {
    if (isEvent) {
        auto* ev = EventData();
        return ev ? ev->GetMachineCount(machineId) : 1;
    }
    auto* dc = Data();
    return dc ? dc->GetMachineCount(machineId) : 1;
}

int MachineDataSource::GetIngredientLevel(int ingredientId, bool isEvent) {
    if (isEvent) {
        auto* ev = EventData();
        return ev ? ev->GetIngredientLevel(ingredientId) : 1;
    }
    auto* dc = Data();
    return dc ? dc->GetIngredientLevel(ingredientId) : 1;
}

bool MachineDataSource::IsIngredientUnlocked(int ingredientId, bool isEvent) {
    if (isEvent) {
        auto* ev = EventData();
        return ev ? ev->IsIngredientUnlocked(ingredientId, CurrentLevelId()) : true;
    }
    auto* dc = Data();
    return dc ? dc->IsIngredientUnlocked(ingredientId, CurrentLevelId()) : true;
}

int MachineDataSource::CurrentConditionType() {
    auto* l = LevelDataController::instance.get();
    return l && l->currentLevel ? l->currentLevel->ConditionType() : 0;
}

bool MachineDataSource::CheckItemActive(int itemId) {
    auto* l = LevelDataController::instance.get();
    return l && l->CheckItemActive(itemId);
}

}  // namespace jambry
