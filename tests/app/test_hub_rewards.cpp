// The reward features in the hub as the app wires them: the start-up shows the quest tutorial
// once quests are unlocked and, on a later visit, the daily calendar; the side menu's daily button
// opens the same calendar.
#include "app/RewardsWiring.h"
#include "core/AchivementController.h"
#include "hub/menu/SandwichPanelController.h"
#include "engine/Clock.h"
#include "rewards/christmas/ChristmasBuilder.h"
#include "rewards/christmas/ChristmasEventController.h"
#include "rewards/daily/DailyRewardController.h"
#include "rewards/quests/QuestController.h"
#include "rewards/quests/QuestPanelController.h"
#include "tests/hub/HubFixture.h"

namespace {

using namespace jambry;

class HubRewards : public hubtest::HubTest {
protected:
    void SetUp() override {
        RewardsWiring::Link();
        engine::SceneManager::Register("MainMenu", [](engine::Scene& scene) {
            BuildHubScene(scene);
            RewardsWiring::AddToHub(scene);
        });
        auto* q = engine::GameObject::Create("QuestController");
        engine::DontDestroyOnLoad(q);
        q->AddComponent<QuestController>();
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial
        Finish(1, 6, 2);
        dc->SetLevelState(2, 1, 1);
    }
};

}  // namespace

TEST_F(HubRewards, TheStartUpShowsTheQuestTutorialThenTheDailyCalendar) {
    OpenHub(2.0);
    ASSERT_TRUE(Find("Canvas/Hud/RewardButtons/Quests/QuestBtn"));
    EXPECT_TRUE(Find("Canvas/Hud/RewardButtons/Quests/QuestBtn")->activeInHierarchy());
    ASSERT_TRUE(Find("Canvas/Overlay/QuestTutorial"));
    ASSERT_TRUE(Tap("Canvas/Overlay/QuestTutorial/QuestBtn"));
    Seconds(0.5);
    EXPECT_TRUE(engine::FindObjectOfType<QuestPanelController>());
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::QuestPanel);

    // The next visit: the tutorial is done and today's tile waits.
    OpenHub(2.0);
    EXPECT_FALSE(Find("Canvas/Overlay/QuestTutorial"));
    ASSERT_TRUE(engine::FindObjectOfType<DailyRewardController>());
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::DailyRewardPanel);
}

TEST_F(HubRewards, TheSideMenuDailyButtonOpensTheCalendar) {
    dc->GetTutorialData().push_back(7);
    OpenHub(2.0);
    // Today's tile opened the calendar at start-up; closed, the side menu opens it again.
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/DailyRewardPanel/Frame/CloseBtn"));
    Seconds(0.5);
    ASSERT_FALSE(engine::FindObjectOfType<DailyRewardController>());
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
    ASSERT_TRUE(Tap("Canvas/Hud/SideMenu/SandwichBtn"));
    Seconds(0.5);
    ASSERT_TRUE(Tap("Canvas/Hud/SideMenu/Items/DailyRewardBtn"));
    Seconds(0.5);
    EXPECT_TRUE(engine::FindObjectOfType<DailyRewardController>());
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::DailyRewardPanel);
}

TEST_F(HubRewards, TheSideMenuBadgesAClaimableAchievementOnTheAchievementsEntry) {
    dc->GetTutorialData().push_back(7);
    auto* achievements = AchivementController::Instance.get();
    ASSERT_TRUE(achievements);
    auto* streak = achievements->GetAchivementData(AchivementID::Achivement_2);
    ASSERT_TRUE(streak);
    streak->CurrentValue = achievements->GetAchivementTarget(AchivementID::Achivement_2);
    OpenHub(2.0);
    auto* side = engine::FindObjectOfType<SandwichPanelController>();
    ASSERT_TRUE(side);
    ASSERT_TRUE(side->achievementNoti);
    EXPECT_EQ(side->achievementNoti.get(), Find("Canvas/Hud/RewardButtons/AchivementBtn")->Find("Badge"));
    EXPECT_TRUE(side->achievementNoti->activeSelf());
    EXPECT_TRUE(side->sandwichNoti->activeSelf());
}

namespace {

// On the first visit in the Christmas window the Christmas popup opens by itself; the quest
// tutorial's pointer waits until it is closed.
class HubChristmasFirstVisit : public HubRewards {
protected:
    void SetUp() override {
        HubRewards::SetUp();
        engine::Clock::SetSource([] { return engine::DateTime::FromYmd(2026, 12, 20, 12, 0, 0).ticks; });
        ChristmasEventController::isFirstOpen = true;
        dc->SetLevelState(1, 12, 1);
        engine::SceneManager::Register("MainMenu", [](engine::Scene& scene) {
            BuildHubScene(scene);
            RewardsWiring::AddToHub(scene);
            if (auto* menu = MainMenuController::InScene(scene, "the Christmas popup"))
                ChristmasBuilder::Attach(menu->gameObject()->Find("Hud"), menu->overlayCanvas.get());
        });
    }
    void TearDown() override { engine::Clock::ResetSource(); }
};

TEST_F(HubChristmasFirstVisit, TheChristmasPopupAndTheQuestTutorialShowOneAfterTheOther) {
    OpenHub(4.0);
    ASSERT_EQ(UIController::Instance()->GetCurrentUi(), UIType::ChrismateEventPanel);
    EXPECT_FALSE(Find("Canvas/Overlay/QuestTutorial")) << "the tutorial is not shown over the popup";
    ASSERT_TRUE(Tap("Canvas/Overlay/ChristmasEvent/Panel/Frame/CloseBtn"));
    Seconds(2.0);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
    ASSERT_TRUE(Find("Canvas/Overlay/QuestTutorial")) << "the tutorial follows";
    ASSERT_TRUE(Tap("Canvas/Overlay/QuestTutorial/QuestBtn"));
}

}  // namespace
