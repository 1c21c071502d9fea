#pragma once
// The season-pass popup: the strip of 30 tier tiles and the final chest, the bar and text of the
// tier being worked on, the countdown to the end of the run, the mascot, the info layer, the entry
// to the gold pass and a two-step first tutorial. Opening it marks the reached tiers claimable and
// animates the progress made since it was last closed ("level_reward", "RewardFirstly").
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "rewards/pass/ItemEventPassController.h"

#include <functional>
#include <string>
#include <vector>

namespace jambry {

class EventPassPanelController : public UIView {
public:
    static constexpr const char* LEVEL_REWARD = "level_reward";
    static constexpr const char* REWARD_FIRSTLY = "RewardFirstly";

    engine::Ref<engine::Text> countDownText;
    float packTimeStamp = 0;
    double timeStamp = 0;
    engine::Template pfEventPassItem;
    engine::Ref<engine::RectTransform> tfContent;
    std::vector<engine::Ref<ItemEventPassController>> EventPassItems;
    engine::Ref<engine::GameObject> infoLayer;
    engine::Template goldPassPackTemplates;
    engine::Ref<engine::Button> btnOpenGoldPassPanel;
    engine::Ref<engine::Text> txtOpenedGoldPassPanel;
    std::string popUpClip = "popup";
    engine::Ref<engine::SkeletonAnimation> skeTolbin;
    int demLevelReward = 0;
    engine::Ref<engine::Image> prgImg;
    engine::Ref<engine::Text> txtFill;
    engine::Ref<engine::Text> txtLevelReward;
    int fillMax = 0, fillNow = 0;
    engine::Ref<engine::GameObject> firstplayTutTemplate0, firstplayTutTemplate1;
    int lvlOld = 0;

    // Runs when the panel closes (the hub button records an expiry and refreshes its red dot).
    std::function<void()> onClosed;

    void Start() override;
    void Update() override;
    void OnHide() override;

    void OpenPackPanel();
    void BTN_Click_OpenGoldPass() { OpenPackPanel(); }
    void BTN_Click_OpenInfoLayer();
    void BTN_Click_CloseInfoLayer();
    void BTN_Click_GO();
    void BTN_Click_FirstTut0_DONE();
    void BTN_Click_FirstTut1_DONE();
    virtual void PlayAnimation(const std::string& anim, bool isLoop);
    void SetAnimationTolbin();
    // After the gold pass was bought with the panel open: the locks open, the gold claims appear.
    void OnGoldPassBought();
    // Every tile set up again and the red dot refreshed (after a claim).
    void RefreshTiles();

private:
    void Progress();
    engine::Routine ProgressAnimation(int target, int from);
    engine::Routine MascotCycle();
    void PlaceStrip(float x);
    void ShowLock(int k, bool on);
    void SetBar(float fill, const std::string& text);
    void Close(float destroyDelay);

    bool open_ = false;
    std::vector<int> thresholds_;
};

// The gold pass offer over the pass panel: its own entry on the back-navigation stack, the store
// purchase, and on completion the gold track opened.
class GoldPassPanelController : public UIView {
public:
    engine::Ref<EventPassPanelController> passPanel;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> buyBtn;
    // Runs once the gold pass is bought (the hub button refreshes its red dot).
    std::function<void()> onBought;

    void OnShow() override;
    void OnClickBuy();
    void OnBought();
    void OnClickClosePanel() { OnHide(); }
    void OnHide() override;

private:
    bool open_ = false;
};

}  // namespace jambry
