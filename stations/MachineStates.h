#pragma once
// The cooking cycle of a station.
#include <cstdint>

namespace jambry {

enum class MachineStates : std::int32_t {
    Standby = 0,    // empty, ready for an ingredient
    Working = 1,    // cooking
    Completed = 2,  // dish ready, burn countdown running
    Burned = 3,     // dish burned, waiting to be thrown away
};

}  // namespace jambry
