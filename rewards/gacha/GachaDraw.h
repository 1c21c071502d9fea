#pragma once
// The draw of one gacha roll: first the gem line (rubies, quantity from the table's first ruby
// row, 0 without one), then extraRewardCount prizes drawn by weight from the other rows, without
// repeats. A weight of 0 never drops.
#include "core/Items.h"
#include "rewards/gacha/GachaReward.h"

#include <vector>

namespace jambry {

class GachaDraw {
public:
    static constexpr int RubyId = 100500;

    static std::vector<Items> Roll(const std::vector<GachaReward>& rewards, int extraRewardCount);
    // The candidate chosen for r in [0, sum of weights]: the first whose running sum reaches r;
    // when float rounding leaves r above the last sum, the last candidate with a weight.
    static int Pick(const std::vector<const GachaReward*>& candidates, float r);
    static int Quantity(const GachaQuantityRange& range);
};

}  // namespace jambry
