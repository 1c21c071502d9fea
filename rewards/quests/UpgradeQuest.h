#pragma once
// Counts upgrades (data [new level, gold cost]): upgrades reaching level 3, or the gold spent.
#include "rewards/quests/Quest.h"

namespace jambry {

class UpgradeQuest : public Quest {
public:
    bool isLevelQuest = false;
    int RewardThreshold() const { return rewardThreshold; }
    bool MeetUnlockRequirement() const override { return true; }

protected:
    void Count(const Message& message) override;
    void WriteOwnField(nlohmann::ordered_json& out) const override { out["isLevelQuest"] = isLevelQuest; }
};

}  // namespace jambry
