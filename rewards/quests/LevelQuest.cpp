/*
 * Tests one int per rule. A missing int equals neither 0 nor 3, so only rule 0 counts a message
 * without data.
 */
#include "rewards/quests/LevelQuest.h"

namespace jambry {

void LevelQuest::Count(const Message& message) {
    auto at = [&](std::size_t i) { return IntAt(message, i); };
    bool counts = false;
    switch (questType) {
        case 0: counts = true; break;
        case 1: counts = at(1) == 0; break;
        case 2: counts = at(2) == 0; break;
        case 3: counts = at(3) == 0; break;
        case 4: counts = at(0) == 3; break;
        default: break;
    }
    if (counts) count += 1;
}

}  // namespace jambry
