#pragma once
// The popup that closes a lost restaurant level: records the loss for the hub's booster offer,
// shows which goal was missed and by how much and which condition broke, and offers three ways
// on: play again through the replay panel, play again with a booster chosen for the player, or go
// back to the hub (with an interstitial when the ad policy allows it).
#include "core/UIView.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

class GameController;

class LosePanelController : public UIView {
public:
    engine::Ref<engine::SkeletonAnimation> defaultSkeleton, noelSkeleton, skeletonAnimation;
    engine::Ref<engine::GameObject> endPanelFrame;
    engine::Ref<engine::GameObject> btnUseBoosts, btnUpgrade;
    std::vector<std::string> objectiveSprites, conditionSprites;
    engine::Ref<engine::Text> objectiveProgressText;
    engine::Ref<engine::Image> objectiveIcon, conditionIcon;
    engine::Template energyPanelTemplate;
    engine::Ref<GameController> gameController;
    engine::Template replayPanelTemplate;
    // The replay panel of every lose panel without one of its own (the hub registers it).
    inline static engine::Template sharedReplayPanel;
    bool isOnclickUpgrade = false;
    bool isCloseAds = false;

    virtual ~LosePanelController() = default;
    virtual void Init(int objectiveType, const std::string& objectiveProgress, bool isConditionViolate,
                      int conditionType);
    // The loss record of the level being played ("chapter-id-state").
    static std::string LossRecord();
    void ManageLoseLevel();
    virtual void OnClickReplay();
    void OnclickUseBoosts();
    virtual void OnClickUpgrade();
    void OnHide() override { OnClickUpgrade(); }

protected:
    void ShowChristmasLook();
    engine::GameObject* SpawnReplayPanel();
    void ReplayWithoutPanel();
    bool shown_ = false;
    bool replayStarted_ = false;

private:
    engine::Routine MascotSteps();
    engine::Routine ChooseInstantCook(engine::Ref<engine::GameObject> replay);
};

}  // namespace jambry
