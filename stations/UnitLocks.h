#pragma once
// What the layout components share: whether unit i of a station takes part at the level being
// played (the station unlocked and i below its unit count), read from the player's data, and the
// lock covers that show over the units that do not.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/Machine.h"

#include <vector>

namespace jambry {

class UnitLocks {
public:
    struct Progress {
        bool unlocked = false;
        int count = 0;
        bool InPlay(size_t i) const { return unlocked && static_cast<int>(i) < count; }
    };
    // The progress of the first unit's station (locked with no unit).
    static Progress Of(const std::vector<engine::Ref<Machine>>& units);
    // Lock i shows exactly when unit i is out of play; an empty group is left alone.
    static void ShowLocks(const std::vector<engine::Ref<Machine>>& units,
                          const std::vector<engine::Ref<engine::GameObject>>& locks);
    // Units in play are active, the others inactive.
    static void SwitchUnits(const std::vector<engine::Ref<Machine>>& units, const Progress& progress);
};

}  // namespace jambry
