#pragma once
// Counts the uses of one booster (the data's first int is the item id); chosen only once it is unlocked.
#include "rewards/quests/Quest.h"
#include "core/ItemType.h"
namespace jambry {

class ItemQuest : public Quest {
public:
    ItemType itemType = ItemType::Anti_OverCook;
    int RewardThreshold() const { return rewardThreshold; }
    bool MeetUnlockRequirement() const override;

protected:
    void Count(const Message& message) override;
    void WriteOwnField(nlohmann::ordered_json& out) const override { out["itemType"] = static_cast<int>(itemType); }
};

}  // namespace jambry
