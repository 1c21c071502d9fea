#pragma once
// What one gacha machine is made of: the ticket kind it takes, how many a roll costs, how many
// prizes a roll draws besides the rubies, and its prize table.
#include "rewards/gacha/GachaReward.h"

#include <vector>

namespace jambry {

struct GachaMachineData {
    int requiredTicketId = 0;
    int ticketCost = 1;
    int extraRewardCount = 1;
    std::vector<GachaReward> rewards;
};
JAMBRY_JSON_RECORD(GachaMachineData, requiredTicketId, ticketCost, extraRewardCount, rewards)

}  // namespace jambry
