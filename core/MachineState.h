#pragma once
// Saved level of one cooking station; levels stop at 3.
#include "engine/Json.h"

#include <algorithm>

namespace jambry {

struct MachineState {
    int id = 0;
    int level = 0;

    MachineState() = default;
    MachineState(int machineId, int machineLevel) : id(machineId), level(machineLevel) {}

    int Level() const { return level; }
    void SetLevel(int value) { level = std::min(value, 3); }
};
JAMBRY_JSON_RECORD(MachineState, id, level)

}  // namespace jambry
