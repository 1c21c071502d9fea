/*
 * Adds one for each upgrade to level 3, or else each positive gold cost.
 */
#include "rewards/quests/UpgradeQuest.h"

namespace jambry {

void UpgradeQuest::Count(const Message& message) {
    if (isLevelQuest) {
        if (IntAt(message, 0) == 3) count += 1;
    } else if (auto cost = IntAt(message, 1); cost && *cost > 0) {
        count += *cost;
    }
}

}  // namespace jambry
