#pragma once
// The level being played, as level play reads it: LevelDataController's current level, with the
// values that would stall a level bounded (a customer speed that is not positive or too slow to
// arrive, an appear interval beyond ten minutes, a wait time below one second) and logged. Without a current level a default record is played, with an error.
#include "core/LevelData.h"

namespace jambry {

class CurrentLevel {
public:
    static constexpr float DefaultCustomerSpeed = 2;
    static constexpr float MinCustomerSpeed = 0.1f;
    static constexpr int MaxAppearInterval = 600;

    static const LevelData& Get();
    static bool Has();
    // The level state (finished sub-levels) of the current level.
    static int State();
    static float CustomerSpeed();
    static int CustomerWaitTime();
    static int CustomerAppearInterval();
};

}  // namespace jambry
