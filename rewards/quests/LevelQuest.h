#pragma once
// Counts won levels by its rule on the win's data [level state before, burned, thrown, unserved].
#include "rewards/quests/Quest.h"

namespace jambry {

class LevelQuest : public Quest {
public:
    // 0 every win, 1 no dish burned, 2 no dish thrown, 3 no customer unserved, 4 a level already finished in full.
    int questType = 0;
    int RewardThreshold() const { return rewardThreshold; }
    bool MeetUnlockRequirement() const override { return true; }

protected:
    void Count(const Message& message) override;
    void WriteOwnField(nlohmann::ordered_json& out) const override { out["questType"] = questType; }
};

}  // namespace jambry
