#pragma once
// One step of the rewarded-video reward track: its reward picture and amount, its number, and a
// tick once taken. An unknown item id pays 100 gold.
#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace jambry {

class AdsRewardBtnController : public engine::Component {
public:
    static constexpr int kFallbackGold = 100;

    engine::Ref<engine::Image> rewardImage;
    // By reward kind: gold, rubies, unlimited energy, then the boosters (see Init).
    std::vector<std::string> rewardSprites{
        "ads_reward_gold",         "ads_reward_ruby",           "ads_reward_energy",
        "ads_reward_ice_cream",    "ads_reward_pudding",        "ads_reward_anti_overcook",
        "ads_reward_double_coin",  "ads_reward_instant_cook",   "ads_reward_auto_serve",
        "ads_reward_add_customers", "ads_reward_add_seconds",   "ads_reward_second_chance"};
    engine::Ref<engine::GameObject> tick;
    engine::Ref<engine::Text> itemQuantityText;
    engine::Ref<engine::Text> txtNumber;
    bool canClaim = false;  // the step is already taken
    int itemId = 0;
    int itemQuantity = 0;
    int goldQuantity = 0;
    int rubyQuantity = 0;
    int time = 0;

    void Init(int itemId, int quantity, bool canClaim, int number);
    // The step's reward through the shared reward popup; callback runs on its claim.
    void GetReward(std::function<void()> callback);
    // The sprite index of a reward id (0 for an unknown one).
    static int SpriteIndex(int itemId);
};

}  // namespace jambry
