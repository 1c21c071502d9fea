/*
 * Compares item ids for one booster. Without a data controller the unlock test fails, so the quest
 * is not drawn.
 */
#include "rewards/quests/ItemQuest.h"

#include "core/DataController.h"

namespace jambry {

bool ItemQuest::MeetUnlockRequirement() const {
    auto* data = DataController::Instance.get();
    return data && data->IsItemUnlocked(ItemId(itemType));
}

void ItemQuest::Count(const Message& message) {
    if (auto item = IntAt(message, 0); item && *item == ItemId(itemType)) count += 1;
}

}  // namespace jambry
