/*
 * Adds up positive changes: 50, then -20, then 30 gives 80.
 */
#include "rewards/quests/CoinQuest.h"

namespace jambry {

void CoinQuest::Count(const Message& message) {
    if (auto change = IntAt(message, 0); change && *change > 0) count += *change;
}

}  // namespace jambry
