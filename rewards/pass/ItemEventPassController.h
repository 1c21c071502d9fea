#pragma once
// One tile of the season-pass strip: a tier's number, its free and gold rewards with their amounts,
// claim buttons, claimed marks and the gold track's locks; tile 30 is the final chest with the gold
// pass offer. Its state lives in the claim-status preferences; SetupData shows it.
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <vector>

namespace jambry {

class ItemEventPassController : public engine::Component {
public:
    engine::Ref<engine::GameObject> goItemFree, goItemVip, goLevel;
    std::vector<engine::Ref<engine::Animator>> goLockedVip;
    engine::Ref<engine::GameObject> goLockReward;
    int countRw = 0;
    engine::Ref<engine::Image> imgFreeItem;
    std::vector<engine::Ref<engine::Image>> imgVipItem;  // slot 0 for tiers 1-29, slots 1-3 for tier 0
    std::vector<engine::Ref<engine::GameObject>> bgImgVipitem;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::GameObject> goFruitChess;
    engine::Ref<engine::Text> txtFreeItem;
    std::vector<engine::Ref<engine::Image>> itemFreeImgs;
    engine::Ref<engine::Button> btnClaimFreeReward;
    engine::Ref<engine::GameObject> claimFreeRewardImg;
    engine::Ref<engine::Text> txtVipItem;
    std::vector<engine::Ref<engine::Image>> itemVipImgs;
    engine::Ref<engine::Button> btnClaimVipReward;
    engine::Ref<engine::GameObject> claimVipRewardImg;
    engine::Ref<engine::Button> btnClaimFruitChess;
    engine::Ref<engine::Button> btnBuyGoldPass;
    engine::Ref<engine::GameObject> goToolTip;
    engine::Ref<engine::GameObject> tipNotPurchased, tipNotUnlocked;

    // Runs after a claim closed (the panel sets the tile up again and refreshes the red dot), and
    // when the gold pass offer is tapped.
    std::function<void()> onClaimed;
    std::function<void()> onOpenGoldPass;
    std::function<void()> hideAllTips;

    void SetupData(int level);
    void BTN_Claim_Free_Reward();
    void BTN_Claim_Vip_Reward();
    void BTN_Claim_Fruit_Chess_Reward();
    void BTN_SetACtiveToolTips();
    void BTN_OpenGoldPackPanel();
    void SetUnActiveObj();
    void HideToolTip();

private:
    void Claimed();
};

// Closes its tooltip at the next press anywhere.
class ToolTipForEventPass : public engine::Component {
public:
    bool isTipOpen = false;
    void Update() override;
};

}  // namespace jambry
