#pragma once
// The ice-cream truck: a timer in real time (also while the game is closed) after which the player
// claims a batch of ice creams into a stock of at most 15; a claim restarts the timer at 3 hours.
// Rubies buy up to four upgrades, each raising the batch. The truck wears the skin of its level
// ("1" to "5") and its vendor idles through three poses; the first claim and the first upgrade
// are shown by two tutorials (102001, 102002).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class IceCreamPanelController;

class IceCreamController : public engine::Component {
public:
    static constexpr int ItemId = 102000;
    static constexpr int ICESCREAM_MILESTONE[5] = {3, 5, 7, 10, 15};
    static constexpr int ICESCREAM_UPGRADECOST_MILESTONE[4] = {50, 70, 100, 150};
    static constexpr int ICESCREAM_REPLENISH_TIME = 10800;
    static constexpr int StockCap = 15;
    static constexpr int ClaimTutorial = 102001, UpgradeTutorial = 102002;

    engine::Ref<IceCreamPanelController> Panel0, Panel1;
    engine::Ref<engine::GameObject> BtnClaimOff, BtnClaimOn, BtnFull, Panel1Max, Panel1Upgrade, EffectUpgradeIceCream;
    engine::Ref<engine::GameObject> iceCreamButton, talk, notification;
    // The truck and its vendor on the map, and their copies in the upgrade effect.
    engine::Ref<engine::SkeletonAnimation> iceCreamCar, iceCreamHuman, EffectCar, EffectHuman;
    engine::Ref<engine::Text> txtTimeDisPlay, txtIceCream1, txtIceCream2, txtUpgradeCost, txtClaim, txtTalk, txtLevel;
    engine::Ref<engine::Image> imgProgressBar, imgEffectLevel;
    std::vector<std::string> sprEffectLevel;  // by level - 1
    // The tutorial overlays; the first button inside each does the tutorial's action.
    engine::Template iceCreamClaimTemplate, iceCreamUpgradeTemplate;
    engine::Ref<engine::GameObject> tutorialParent;
    std::function<void(const std::string&)> showMessage;

    // The batch a claim gives now (the level's batch, capped at the room left in the stock).
    static int ClaimAmount(int level, int stock);

    void Start() override;
    void InitIceCreamTruck();
    void OnBtnIceCreamCarClick();
    void OnBtnClaimClick();
    void OnBtnUpgradeClick();
    void OnSHowPanel0();
    void OnHidePanel0();
    void OnSHowPanel1();
    void OnHidePanel1();
    void ResetClaimNumber();
    void SetTextIceCream();
    void SetProgressMileStone();
    int CalculateTimePassUnlimitedIceCream();
    // One step of the countdown (every real second while the hub shows the truck).
    void Tick();

private:
    engine::Routine DelayedStart();
    engine::Routine Countdown();
    engine::Routine UpgradeEffect(int level);
    engine::Routine VendorIdle();
    engine::Routine ClaimTutorialAfterOpening();
    // Copies a tutorial template; its first button runs action and then removes the copy.
    void SpawnTutorial(const engine::Template& t, const char* event, std::function<void()> action);
    void ShowTruckLevel(int level);
    bool running_ = false;
    bool idling_ = false;
};

}  // namespace jambry
