#pragma once
// Counts gold earned: every rise of the gold total (the data's first int); spending is ignored.
#include "rewards/quests/Quest.h"

namespace jambry {

class CoinQuest : public Quest {
public:

    int RewardThreshold() const { return rewardThreshold; }
    bool MeetUnlockRequirement() const override { return true; }

protected:
    void Count(const Message& message) override;
};

}  // namespace jambry
