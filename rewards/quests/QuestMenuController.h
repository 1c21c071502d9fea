#pragma once
// The hub's quest button: shown once quests are unlocked, with a badge for a new set of quests
// and one for a quest ready to claim; it opens the quest popup, shows its one-time tutorial
// pointer, and on each hub visit announces the progress the quests made since the last notice.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

#include <functional>

namespace jambry {

class QuestFloatUpNotification;

class QuestMenuController : public engine::Component {
public:
    static constexpr int kTutorialId = 7;

    engine::Ref<engine::GameObject> newQuestNoti, questCompletedNoti, questBtn;
    engine::Template questPanelTemplate;
    engine::Template questIconTutorialTemplate;
    engine::Ref<engine::GameObject> cameraCanvas;
    // The parent of the tutorial pointer (above the HUD).
    engine::Ref<engine::GameObject> overlayCanvas;
    engine::Ref<QuestFloatUpNotification> floatUpNotification;
    float clickTimeStamp = -10;
    // Whether the hub is busy showing rewards (no popup opens then); null: never busy.
    std::function<bool()> isRewarding;
    // Opens the shop on a tab, for the popup's ruby replacement.
    std::function<void(int tab)> openShop;

    // The quest button of the current hub scene; null outside the hub.
    static QuestMenuController* Instance() { return instance_.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void DisplayQuestIcon();
    void DisplayQuestTutorial();
    void OnClickQuestBtn();

private:
    engine::Routine Notices();
    engine::Routine TutorialPointer();
    inline static engine::Ref<QuestMenuController> instance_;
    int shown_ = -1;  // the badges and button last shown, as bits
};

}  // namespace jambry
