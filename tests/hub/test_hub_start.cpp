// The hub opening: the HUD shows the save, the zone's map shows its restaurants with their locks,
// a tap on an unlocked restaurant opens its level map, and a stored zone that is not built is
// recomputed from progress.
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "core/UIView.h"
#include "hub/zones/RestaurantCollection.h"
#include "tests/hub/HubFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace jambry;

namespace {

class HubStart : public hubtest::HubTest {};

std::string TextAt(const std::string& path) {
    auto* o = engine::GameObject::FindByName(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

TEST_F(HubStart, AFreshPlayerSeesTheHudAndZoneZero) {
    dc->SetGold(120);
    dc->SetRuby(7);
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    EXPECT_EQ(TextAt("Canvas/Hud/GoldText"), "120");
    EXPECT_EQ(TextAt("Canvas/Hud/RubyText"), "7");
    EXPECT_EQ(TextAt("Canvas/Hud/LevelIcon/Level"), std::to_string(dc->Level()));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zone_index", -1), 0);
    auto* collection = menu->activeRestaurantCollection.get();
    ASSERT_TRUE(collection);
    EXPECT_TRUE(collection->GetRestaurantById(1));
    EXPECT_TRUE(collection->GetRestaurantById(6));
    EXPECT_FALSE(menu->isRewarding);
    // Restaurant 2 is locked: its lock shows; restaurant 1 is open.
    EXPECT_FALSE(collection->GetRestaurantById(1)->Find("Lock")->activeSelf());
    EXPECT_TRUE(collection->GetRestaurantById(2)->Find("Lock")->activeSelf());
}

TEST_F(HubStart, TappingRestaurantOneOpensItsLevelMapOnLevelOne) {
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    dc->GetTutorialData().push_back(202);
    ASSERT_TRUE(Tap("Canvas/ZoneCanvas/Zone0/Content/Restaurant1"));
    Seconds(0.5);
    auto* map = menu->levelSelectorController.get();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->levelSelectPanel->activeSelf());
    EXPECT_EQ(dc->currentChapter, 1);
    ASSERT_TRUE(levels->currentLevel);
    EXPECT_EQ(levels->currentLevel->id, 1);
}

TEST_F(HubStart, AStoredZoneThatIsNotBuiltIsRecomputed) {
    for (int bad : {3, 7, -5, 1000}) {
        engine::PlayerPrefs::SetInt("zone_index", bad);
        auto* menu = OpenHub();
        ASSERT_TRUE(menu) << bad;
        EXPECT_EQ(menu->zone, 0) << bad;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("zone_index", -1), 0) << bad;
        EXPECT_TRUE(menu->activeRestaurantCollection) << bad;
    }
}

}  // namespace

namespace {

TEST_F(HubStart, TheBackKeyOpensTheQuitPopupAndClosesItAgain) {
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    auto* quit = menu->uiQuitPanel->gameObject()->Find("Panel");
    ASSERT_TRUE(quit);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);  // cleared at the hub's start
    ASSERT_TRUE(UIController::Instance()->CanBack());
    engine::Input::PressBack();
    Frames(2);
    EXPECT_TRUE(quit->activeSelf());
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::ForceQuit);
    engine::Input::PressBack();
    Frames(2);
    EXPECT_TRUE(quit->activeSelf());  // its disappearance plays first
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
    Seconds(0.3);
    EXPECT_FALSE(quit->activeSelf());
    // While back navigation is locked (a tutorial), the key does nothing.
    UIController::Instance()->SetCanBack(false);
    engine::Input::PressBack();
    Frames(2);
    EXPECT_FALSE(quit->activeSelf());
    UIController::Instance()->SetCanBack(true);
}

TEST_F(HubStart, ClosingTheQuitPopupWithoutQuittingUnpausesTheGame) {
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    auto* quit = menu->uiQuitPanel->gameObject()->Find("Panel");
    ASSERT_TRUE(quit);
    // Closed by the back key, then by the stay button's handler, each while the game is paused.
    for (bool byBackKey : {true, false}) {
        engine::Input::PressBack();
        Frames(2);
        ASSERT_TRUE(quit->activeSelf()) << byBackKey;
        engine::Time::SetTimeScale(0);
        engine::Vec2 stayAt;
        ASSERT_TRUE(engine::Input::ScreenCentre(Find("Canvas/Overlay/QuitPanel/Panel/Frame/StayBtn"), stayAt));
        if (byBackKey) {
            engine::Input::PressBack();
            Frames(2);
        } else {
            ASSERT_TRUE(Tap("Canvas/Overlay/QuitPanel/Panel/Frame/StayBtn"));
            Frames(2);
        }
        // The backdrop stays while the panel disappears, 0.2 s of real time with the game paused.
        EXPECT_TRUE(quit->activeSelf()) << byBackKey;
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << byBackKey;
        EXPECT_EQ(UIController::Instance()->StackLenght(), 0) << byBackKey;
        engine::Input::TapAt(stayAt);  // a second close while it closes pops nothing more
        Frames(1);
        Seconds(0.3);
        EXPECT_FALSE(quit->activeSelf()) << byBackKey;
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << byBackKey;
        EXPECT_EQ(UIController::Instance()->StackLenght(), 0) << byBackKey;
    }
}

TEST_F(HubStart, DataChangesDuringAFlightLeaveTheCountUpAlone) {
    dc->SetGold(10);
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    menu->IncreaseCoin({0, 0, 0}, 50);  // the caller adds the gold after starting the flight
    dc->SetGold(60);
    EXPECT_TRUE(menu->isLockUpdateData);
    EXPECT_EQ(menu->targetGold, 10);  // the change did not move the target while icons spawn
    Seconds(2);
    EXPECT_FALSE(menu->isLockUpdateData);
    EXPECT_EQ(menu->targetGold, 60);  // every packet landed
    EXPECT_EQ(TextAt("Canvas/Hud/GoldText"), "60");
}

}  // namespace

namespace {

// A popup that counts the back key's OnHide and leaves the stack as real popups do.
class CountingPopup : public UIView {
public:
    int hides = 0;
    void OnHide() override {
        ++hides;
        if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    }
};

}  // namespace

// The season pass, its gold pass offer, the event-restaurant intro and the Christmas-day pack
// register themselves on the popup stack; the back key closes each of them like the hub's own.
TEST_F(HubStart, TheBackKeyClosesTheLiveEventPopups) {
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    auto* ui = UIController::Instance();
    using Set = void (UIController::*)(UIView*);
    const std::pair<Set, UIType> kinds[] = {{&UIController::SetUIEventPassPanel, UIType::EventPassPanel},
                                            {&UIController::SetUIGoldPassPanel, UIType::GoldPassPanel},
                                            {&UIController::SetUIEventReward, UIType::EventRewardPanel},
                                            {&UIController::SetUINoelDayPackPanel, UIType::NoelDayPackPanel}};
    for (const auto& [set, type] : kinds) {
        auto* popup = engine::GameObject::Create("Popup")->AddComponent<CountingPopup>();
        (ui->*set)(popup);
        ASSERT_EQ(ui->GetCurrentUi(), type);
        engine::Input::PressBack();
        Frames(2);
        EXPECT_EQ(popup->hides, 1) << static_cast<int>(type);
        EXPECT_EQ(ui->StackLenght(), 0) << static_cast<int>(type);
        engine::Destroy(popup->gameObject());
        Frames(1);
    }
}

namespace {

TEST_F(HubStart, TheEventIntrosShowOnceWhenTheirWindowIsFirstSeen) {
    // First run 8 days ago: the event record stored both week starts then and has moved them on
    // by a week since.
    const double now = DataController::NowUtc();
    engine::PlayerPrefs::SetFloat("first_run_timestamp", static_cast<float>(now - 8 * 86400));
    engine::PlayerPrefs::SetFloat("event_time_stamp", static_cast<float>(now - 86400));
    engine::PlayerPrefs::SetFloat("event_time_stamp_2", static_cast<float>(now - 86400));
    dc->eventConfigData.eventConfig.resize(2);
    for (auto& c : dc->eventConfigData.eventConfig) c.isActive = true;
    std::vector<int> shown;
    HubProviders::spawnEventIntro = [&shown](int index, engine::GameObject*) { shown.push_back(index); };
    dc->currentChapter = -1;
    ASSERT_TRUE(OpenHub(1.5));
    EXPECT_EQ(shown, (std::vector<int>{0, 1}));
    EXPECT_NEAR(engine::PlayerPrefs::GetFloat("event_time_stamp"), now, 128);  // the window starts now
    dc->currentChapter = -1;
    ASSERT_TRUE(OpenHub(1.5));
    EXPECT_EQ(shown.size(), 2u);  // once only
}

TEST_F(HubStart, TheKeyBannerSitsOnTheSwitchZoneButtonWhenRestaurantSevenIsNext) {
    for (int c = 1; c <= 5; ++c) Finish(c, dc->GetTotalLevelsPerRestaurant(c), 1);
    ASSERT_TRUE(dc->IsRestaurantUnlocked(6));
    ASSERT_FALSE(dc->IsRestaurantUnlocked(7));
    engine::PlayerPrefs::SetInt("zone_index", 0);  // stored while restaurant 6 was the next
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    auto* collection = menu->activeRestaurantCollection.get();
    ASSERT_TRUE(collection && collection->switchZoneBtn);
    auto* banner = menu->keyBanner.get();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->gameObject()->parent()->parent(), collection->switchZoneBtn.get());
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    EXPECT_EQ(banner->text, fmt::format("{}/{}", dc->GetTotalKeyGranted(), dc->GetRestaurantById(7)->keyRequired));
}

}  // namespace
