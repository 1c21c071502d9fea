// The event restaurants' maps as the app wires them: the booster toggles beside Play choose
// boosters for an event level, choosing another level lets them go, and Play takes the chosen
// ones from the stock.
#include "app/LiveEventsWiring.h"
#include "core/EventDataController.h"
#include "hub/boosters/ItemBtnController.h"
#include "rewards/events/EventLevelBtnController.h"
#include "rewards/events/EventLevelSelectorController.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace jambry;

// Puts the event wiring on top of the hub fixture: it is linked before the hub scene is registered
// and unlinked after each test.
class EventMapBoosters : public hubtest::HubTest {
protected:
    void SetUp() override {
        LiveEventsWiring::Link();
        engine::SceneManager::Register("MainMenu", [](engine::Scene& scene) {
            BuildHubScene(scene);
            LiveEventsWiring::AddToHub(scene);
        });
        auto* services = engine::GameObject::Create("EventServices");
        engine::DontDestroyOnLoad(services);
        events = services->AddComponent<EventDataController>();
        Frames(1);
        events->LoadData();
        dc->GetTutorialData().push_back(202);
        // Passes each chapter's level count as the level number, so the last level of chapters 1
        // to 3 is the one finished.
        for (int c = 1; c <= 3; ++c) Finish(c, dc->GetTotalLevelsPerRestaurant(c), 1);
    }
    void TearDown() override { LiveEventsWiring::Unlink(); }
    // Taps the button of this level in chapter 51, skipping buttons that are not active in the
    // hierarchy. Returns false if none matches, so the caller's assertion stops the test there.
    bool TapLevel(int index) {
        for (auto* b : engine::FindObjectsOfType<EventLevelBtnController>())
            if (b->chapter == 51 && b->index == index && b->gameObject()->activeInHierarchy())
                return Tap(b->gameObject()->Path());
        return false;
    }
    EventDataController* events = nullptr;
};

TEST_F(EventMapBoosters, TheEventMapChoosesBoostersForItsLevel) {
    constexpr int kAnti = 100000;
    ASSERT_TRUE(dc->IsItemUnlocked(kAnti));
    // Adds the difference, so the stock becomes 2 whatever it was: from 0 it adds 2, from 3 it
    // adds -1.
    dc->AddItem(kAnti, 2 - dc->GetItemQuantity(kAnti));
    events->SetLevelState(51, 1, 1);
    dc->SetEnergy(5);
    ASSERT_TRUE(OpenHub(2.0));
    ASSERT_TRUE(HubProviders::openEventLevelSelector);
    HubProviders::openEventLevelSelector(51);
    Seconds(0.5);
    const std::string booster = "Canvas/Overlay/EventLevelSelector/Panel/Boosters/Booster0";
    ASSERT_TRUE(Tap(booster));
    Frames(2);
    EXPECT_EQ(levels->items, std::vector<int>{kAnti});
    ASSERT_TRUE(TapLevel(1));  // another level: the choice lets go
    Seconds(0.5);
    EXPECT_TRUE(levels->items.empty());
    ASSERT_TRUE(TapLevel(2));
    Seconds(0.5);
    // The change of level emptied the choice, so the booster has to be tapped again before Play.
    ASSERT_TRUE(Tap(booster));
    Frames(2);
    ASSERT_EQ(levels->items, std::vector<int>{kAnti});
    ASSERT_TRUE(Tap("Canvas/Overlay/EventLevelSelector/Panel/PlayBtn"));
    Seconds(1.5);
    // Of the 2 in stock, Play took one. The earlier choice that was let go cost nothing, or 0
    // would be left.
    EXPECT_EQ(dc->GetItemQuantity(kAnti), 1);
}

}  // namespace
