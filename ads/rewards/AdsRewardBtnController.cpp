/*
 * Holds one step of the reward row and pays it out. Init sorts the step's id and quantity into one
 * of four amount fields and picks the matching sprite. GetReward hands those fields to the shared
 * reward popup, so Init has to run first.
 */
#include "ads/rewards/AdsRewardBtnController.h"

#include "core/ItemType.h"
#include "core/RewardPanelController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace jambry {

namespace {

constexpr int kGold = 100400;
constexpr int kRuby = 100500;
constexpr int kUnlimitedEnergy = 100600;

}  // namespace

// The position in this list is the index into rewardSprites, and Init's switch relies on gold,
// ruby and energy being 0, 1 and 2. Keep all three in the same order. An id that is not listed
// gives -1.
int AdsRewardBtnController::SpriteIndex(int id) {
    static const int order[] = {kGold,
                                kRuby,
                                kUnlimitedEnergy,
                                ItemId(ItemType::IceCream),
                                ItemId(ItemType::Pudding),
                                ItemId(ItemType::Anti_OverCook),
                                ItemId(ItemType::Double_Coin),
                                ItemId(ItemType::Instant_Cook),
                                ItemId(ItemType::AutoServe),
                                ItemId(ItemType::Add_Customers),
                                ItemId(ItemType::Add_Seconds),
                                ItemId(ItemType::Second_Chance)};
    for (int i = 0; i < static_cast<int>(std::size(order)); ++i)
        if (order[i] == id) return i;
    return -1;
}

void AdsRewardBtnController::Init(int id, int quantity, bool taken, int number) {
    canClaim = taken;
    if (auto* t = tick.get()) t->SetActive(taken);
    if (auto* q = itemQuantityText.get()) {
        q->gameObject()->SetActive(!taken);
        q->text = std::to_string(quantity);
    }
    if (auto* n = txtNumber.get()) n->text = std::to_string(number);
    itemId = id;
    // Init runs again on each refresh of the row. Clearing all four amounts first leaves just one
    // set, so nothing from an earlier call is paid. Example: id 100500 with quantity 5 gives index
    // 1 and rubyQuantity 5.
    itemQuantity = goldQuantity = rubyQuantity = time = 0;
    int index = SpriteIndex(id);
    switch (index) {
        case 0: goldQuantity = quantity; break;
        case 1: rubyQuantity = quantity; break;
        case 2: time = quantity; break;
        // An unknown id becomes gold, and index moves to 0 so that the sprite lookup below never
        // sees -1.
        case -1:
            index = 0;
            itemId = kGold;
            goldQuantity = kFallbackGold;
            break;
        default: itemQuantity = quantity; break;
    }
    if (auto* img = rewardImage.get(); img && index < static_cast<int>(rewardSprites.size()))
        img->sprite = rewardSprites[static_cast<size_t>(index)];
}

void AdsRewardBtnController::GetReward(std::function<void()> callback) {
    auto* panel = engine::FindObjectOfType<RewardPanelController>();
    if (!panel) {
        engine::Log::Warning("Reward track: no reward popup in the scene; step {} not paid", itemId);
        // The callback still runs without a popup, so a caller that waits for it can go on.
        if (callback) callback();
        return;
    }
    std::vector<int> ids, amounts;
    // Only boosters travel in the id and amount lists; gold, rubies and time have their own
    // arguments, and both lists stay empty for them.
    if (itemQuantity != 0) {
        ids.push_back(itemId);
        amounts.push_back(itemQuantity);
    }
    panel->Init(goldQuantity, rubyQuantity, time, ids, amounts, false, "", std::move(callback));
}

}  // namespace jambry
