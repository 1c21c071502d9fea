#pragma once
// The popup that closes a won restaurant level: reveals its reward cards in timed steps, fills the
// piggy bank with a share of its capacity, offers to double the level's gold for a rewarded video,
// and on continue shows an interstitial when the ad policy allows it and loads the hub. The win
// itself is paid later by the hub from what the level loop left in LevelDataController.
#include "core/UIType.h"
#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

class GameController;

class WinPanelController : public UIView {
public:
    std::string adsName = "x2Win";
    engine::Ref<engine::SkeletonAnimation> defaultSkeleton, noelSkeleton, skeletonAnimation, pigAnim;
    engine::Ref<engine::GameObject> endPanelFrame, piggyBankPanel;
    engine::Ref<engine::Text> goldText, expText, x2CoinText, piggyGoldBonusTxt;
    engine::Ref<engine::GameObject> confettiBlast, confettiDrop;
    engine::Ref<engine::GameObject> videoRewardBtn, continueBtn;
    engine::Template comboTextTemplate;
    engine::Ref<engine::Animator> anim;
    std::string IncreaseGoldAudio;
    engine::Ref<GameController> gameController;
    bool isOnClickContinue = false;
    bool isCloseAds = false;
    float deltaTime = 0, goldTimeStamp = 0;
    int tmpGold = 0, targetGold = 0;
    engine::Ref<engine::GameObject> eventPassIcon, imgPassIconRotate;

    virtual ~WinPanelController() = default;
    virtual void Init(int goldCollected, int xpReward);
    void OnClickShowRewardedVideo();
    void OnEarnReward();
    void OnCloseAds() {}
    virtual void OnClickContinue();
    void OnHide() override;
    void Update() override;

    // The piggy gain of one win and its ten increments (the last takes the rest).
    struct PiggySplit {
        int gain = 0;
        int step = 0;
        int last = 0;
    };
    static PiggySplit SplitPiggy(int storage, int pbLevel);

protected:
    // Shows the panel and registers it (the common first step of the win panels).
    void ShowPanel(UIType kind);
    // The interstitial (when the gate allows it and the device is online), then the hub; the hub
    // loads at once otherwise, and at the latest after the road's time-out.
    void InterstitialThenHub(int kind, const std::string& placement, const std::string& reportPlace, bool delayed);
    virtual void LoadHub();
    bool isLoadScene_ = false;
    bool shown_ = false;

private:
    engine::Routine Reveal();
    engine::Routine ApplyDoubling();
    void ShowChristmasLook();
    bool EarnsKey() const;
    int goldCollected_ = 0;
};

}  // namespace jambry
