#pragma once
// The rewarded-video reward track ("ads_reward_data"), one entry per step.
#include "core/DailyReward.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct AdsRewards {
    std::vector<DailyReward> AdsReward;
};
JAMBRY_JSON_RECORD(AdsRewards, AdsReward)

}  // namespace jambry
