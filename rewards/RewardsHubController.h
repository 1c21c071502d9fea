#pragma once
// The reward buttons of the hub, daily quests and achievements, each with its badge, in one column
// under the HUD; the popups they open; and the daily login calendar that the side menu and the
// popup chain open.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <functional>

namespace jambry {

class AchivementPanel;
class QuestMenuController;

class RewardsHubController : public engine::Component {
public:
    engine::Ref<engine::GameObject> achivementNoti;
    engine::Ref<engine::GameObject> cameraCanvas;
    engine::Ref<AchivementPanel> achivementPanel;
    engine::Ref<QuestMenuController> questMenu;
    float clickTimeStamp = -10;

    static RewardsHubController* Instance() { return instance_.get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Opens the calendar under the camera canvas.
    void OpenDailyReward();
    // Opens the achievements popup (ignored within 0.15 s of the previous tap).
    void OnClickAchivementBtn();
    void RefreshBadges();

    // The column under the hub scene's canvas ("Hud", "CanvasCamera" and "Overlay" below it);
    // isRewarding tells whether the hub is busy showing rewards, openShop opens the shop on a tab.
    static RewardsHubController* Build(engine::GameObject* hubCanvas, std::function<bool()> isRewarding,
                                       std::function<void(int)> openShop);

private:
    inline static engine::Ref<RewardsHubController> instance_;
    int shown_ = -1;
};

}  // namespace jambry
