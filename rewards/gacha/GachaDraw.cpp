/*
 * Draws the prizes of one roll from a weighted table. The ruby entry always comes first, even with
 * quantity 0, because the machine reads the front as gems and the rest as items.
 */
#include "rewards/gacha/GachaDraw.h"

#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>

namespace jambry {

int GachaDraw::Quantity(const GachaQuantityRange& range) {
    // The bounds may come in either order and both can be drawn: {5, 2} gives 2 to 5.
    const int lo = std::min(range.x, range.y);
    const int hi = std::max(range.x, range.y);
    return engine::Random::Range(lo, hi + 1);
}

int GachaDraw::Pick(const std::vector<const GachaReward*>& candidates, float r) {
    float sum = 0;
    int last = -1;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Skipping zero weights keeps r = 0 from choosing one. With weights 10, 0, 30 and r = 12,
        // the sums 10 and 40 select index 2.
        if (!(candidates[i]->dropRate > 0)) continue;
        sum += candidates[i]->dropRate;
        last = static_cast<int>(i);
        if (sum >= r) return last;
    }
    return last;
}

std::vector<Items> GachaDraw::Roll(const std::vector<GachaReward>& rewards, int extraRewardCount) {
    std::vector<Items> prizes;
    int gems = 0;
    auto gemRow = std::find_if(rewards.begin(), rewards.end(), [](const GachaReward& r) { return r.itemId == RubyId; });
    if (gemRow != rewards.end()) gems = Quantity(gemRow->quantityRange);
    prizes.emplace_back(RubyId, gems);

    std::vector<const GachaReward*> candidates;
    for (const auto& r : rewards)
        if (r.itemId != RubyId && r.dropRate > 0) candidates.push_back(&r);
    for (int n = 0; n < extraRewardCount; ++n) {
        if (candidates.empty()) {
            engine::Log::Warning("Không còn phần thưởng nào khác để random.");
            break;
        }
        float total = 0;
        for (const auto* c : candidates) total += c->dropRate;
        const float r = engine::Random::Range(0.f, total);
        const int chosen = Pick(candidates, r);
        if (chosen < 0) break;
        prizes.emplace_back(candidates[static_cast<std::size_t>(chosen)]->itemId,
                            Quantity(candidates[static_cast<std::size_t>(chosen)]->quantityRange));
        // Removing the row prevents repeats, and the next pass totals only the remaining weights.
        candidates.erase(candidates.begin() + chosen);
    }
    return prizes;
}

}  // namespace jambry
