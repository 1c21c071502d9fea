#pragma once
// The shared reward popup: lists gold, rubies, unlimited-energy minutes and items as rows, can
// offer to double them by a rewarded video, and on claim grants them once, plays the fly effects,
// logs the earnings and saves. Reused: each Init starts a new set of rewards.
#include "core/Items.h"
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class RewardPanelController : public UIView {
public:
    static constexpr int GoldId = 100400;
    static constexpr int RubyId = 100500;
    static constexpr int UnlimitedEnergyId = 100600;
    static constexpr int MaxEnergyId = 121212;
    static constexpr int CustomerSkinId = 310000;
    static constexpr int MaxFlyingIcons = 5;

    std::string adsName = "reward_panel";
    engine::Ref<engine::GameObject> rewardPanel;
    engine::Ref<engine::GameObject> shopIcon;
    engine::Ref<engine::GameObject> rewardLayer;
    engine::Ref<engine::GameObject> claimBtn;
    engine::Ref<engine::GameObject> claim1Btn;
    engine::Ref<engine::GameObject> videoRewardBtn;
    engine::Template flyItemIcon;
    engine::Template itemReward;
    std::string popUpClip = "popup";
    std::function<void()> onCloseCallback;
    // Runs once when the current set is claimed, before anything is granted: it sets the
    // feature's own mark (DataController::SetMark), which the save that holds the grant then
    // writes with it. False: the set was granted already (the mark says so), nothing is paid.
    // Dropped with an unclaimed set that a new Init replaces.
    std::function<bool()> onGrant;
    bool canClaimReward = false;
    int multiple = 1;
    std::vector<engine::Ref<engine::GameObject>> goList;
    std::vector<Items> tmpItemIds;

    // itemAmounts pairs with itemIds by index; a missing amount counts 0. An unclaimed earlier
    // set is dropped with its rows.
    void Init(int _goldAmount, int _rubyAmount, int _unlimitEnergyTime, const std::vector<int>& _itemIds,
              const std::vector<int>& _itemAmounts, bool canDouble, const std::string& adsName,
              std::function<void()> closeCallBack);
    void OnClickClaim();
    void OnClickWatchAds();
    void OnEarnReward();
    void OnCloseAds() {}
    void IncreaseGold(int gold);
    void IncreaseRuby(int ruby);
    void IncreaseEnergy(int time);
    void InCreaseItem(int itemId, int quantity);
    void OnHide() override;

    // True while the doubling video is offered for the current set.
    bool doublingOffered() const { return doubling_; }

private:
    void ClearRows();
    // Gold or rubies times multiple: analytics, the hub's flight, the stored amount, the SDK log.
    void GrantCurrency(const char* currency, int amount, bool ruby);
    void Close();
    void FlyItems(int count);

    bool doubling_ = false;
    bool open_ = false;  // shown and not yet closing
};

}  // namespace jambry
