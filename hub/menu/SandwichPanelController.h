#pragma once
// The hub's side menu: a button that folds out the daily-reward and settings buttons, with badges
// for a newer app version and a claimable achievement. The three buttons share one debounce.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace jambry {

class SettingPanelController;

class SandwichPanelController : public engine::Component {
public:
    // achievementNoti is the badge of the hub's achievements entry, handed over where that entry
    // is built.
    engine::Ref<engine::GameObject> sandwichNoti, achievementNoti, settingNoti, dailyRewardBtn;
    // The folded-out buttons, shown while the menu is open.
    engine::Ref<engine::GameObject> menuItems;
    engine::Ref<SettingPanelController> settingPanel;
    engine::Ref<engine::GameObject> cameraCanvas;
    engine::Ref<engine::GameObject> anim;  // the object with the menu's animator
    float clickTimeStamp = -1000;
    bool isSandwichOpen = false;

    // The menu button and its fold-out in the HUD, at pos.
    static SandwichPanelController* Build(engine::GameObject* hud, engine::Vec2 pos, SettingPanelController* settings,
                                          engine::GameObject* cameraCanvas);

    void Start() override;
    void OnClickSandwichBtn();
    void OnClickDailyRewardBtn();
    void OnClickSettingBtn();
    void DisplaySanwichNotify();
    void OnHideAchivementNotification(bool active);

private:
    // True (and the time kept) when at least minGap seconds of game time passed since the last
    // accepted press of any of the three buttons.
    bool Accept(float minGap);
};

}  // namespace jambry
