#pragma once
// The regular continue offer: use an owned item, buy one for 40 rubies and use it at once, or
// watch a rewarded video for a reduced effect. Closing it declines the offer.
#include "core/TimeFreeze.h"
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class EndGameItemPanel;
class GameController;

class BuyOrWatchAdsItemPanel : public UIView {
public:
    static constexpr int ItemCost = 40;

    std::string adsName = "item_panel";
    int itemId = 0;
    std::string popUpClip;
    engine::Template buyRubyTemplate;
    engine::Ref<engine::Image> itemIcon, itemIconAds;
    std::vector<std::string> itemSprites, itemAdsSprites;  // 0 Add_Customers, 1 Add_Seconds, 2 Second_Chance
    engine::Ref<engine::Text> titleText, rubyText, descriptionText, descriptionAdsText, itemQuantityText;
    engine::Ref<engine::GameObject> videoRewardBtn, buyItemBtn, useItemBtn;
    bool isWatchedAds = false;
    engine::Ref<EndGameItemPanel> endGameItemPanel;
    engine::Ref<GameController> gameController;

    void Init(int itemId);
    void UpdateRubyText();
    void OnClickBuyAndUseItem();
    void UseItem();
    void OnClickWatchAds();
    void OnEarnReward();
    void OnCloseAds();
    void UseAdsItem();
    void OnClickBuyRuby();
    void OnClickClose();
    void OnHide() override { OnClickClose(); }
    void HidePanel();
    // A copy of the popup under parent, opened for the item (registered; play freezes).
    static BuyOrWatchAdsItemPanel* Spawn(const engine::Template& popup, int itemId, engine::GameObject* parent);

    void Start() override;
    void OnDestroy() override;

private:
    void ShowRewardedVideo();
    void ShowStock();
    // A press that spends: refused once one was taken or while the popup closes.
    bool TakePress();
    GameController* Game();
    bool pressed_ = false;
    int rubyListener_ = 0;
    TimeFreeze::Token hold_ = 0;
};

}  // namespace jambry
