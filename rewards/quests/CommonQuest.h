#pragma once
// Counts one per message of its type; the data is not read.
#include "rewards/quests/Quest.h"

namespace jambry {

class CommonQuest : public Quest {
public:

    int RewardThreshold() const { return rewardThreshold; }
    bool MeetUnlockRequirement() const override { return true; }

protected:
    void Count(const Message& message) override;
};

}  // namespace jambry
