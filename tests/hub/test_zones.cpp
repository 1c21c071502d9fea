// Restaurants and zones of the hub: the switch-zone popups at the key thresholds, zone choice,
// the latest restaurant the find buttons open, the lock popup of a locked restaurant, and the
// completion of the last restaurant of a zone.
#include "core/RestaurantData.h"
#include "core/RewardPanelController.h"
#include "engine/ui/Text.h"
#include "hub/zones/RestaurantCollection.h"
#include "hub/zones/RestaurantUnlockPanel.h"
#include "tests/core/RewardPopupTap.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

class Zones : public hubtest::HubTest {
protected:
    void SetUp() override { dc->GetTutorialData().push_back(202); }
    // Every level of restaurants 1..last has its key (level 1-6's takes a second win).
    void FinishRestaurants(int last) {
        for (int c = 1; c <= last; ++c) {
            Finish(c, dc->GetTotalLevelsPerRestaurant(c), 1);
            for (int id = 1; id <= dc->GetTotalLevelsPerRestaurant(c); ++id)
                if (const auto level = levels->GetLevelData(c, id); level && level->key > 1) dc->SetLevelState(c, id, level->key);
        }
    }
    // Exactly n keys, taken level by level from restaurant 1 on.
    void GrantKeys(int n) {
        int granted = 0;
        for (int c = 1; c <= 14; ++c)
            for (int id = 1; id <= dc->GetTotalLevelsPerRestaurant(c); ++id) {
                const auto level = levels->GetLevelData(c, id);
                dc->SetLevelState(c, id, granted < n && level ? level->key : 0);
                if (granted < n && level) ++granted;
            }
    }
};

// Zone 0 holds 185 keys in all, fewer than the 205 of a fixed gate to zone 1: that gate is the
// 175 keys restaurant 7 asks. Zone 2 opens at 325, which zones 0 and 1 together can reach.
TEST_F(Zones, EveryZoneCanBeReachedWithTheKeysOfTheZonesBefore) {
    FinishRestaurants(6);
    EXPECT_EQ(dc->GetTotalKeyGranted(), 185);
    EXPECT_EQ(MainMenuController::ZoneKeyThreshold(1), 175);
    FinishRestaurants(10);
    EXPECT_GE(dc->GetTotalKeyGranted(), 325);
    EXPECT_EQ(MainMenuController::ZoneKeyThreshold(2), 325);
    EXPECT_EQ(MainMenuController::ZoneKeyThreshold(3), std::numeric_limits<int>::max());  // no island 3
}

TEST_F(Zones, TheSwitchZoneButtonOffersTheNextZoneAtItsThreshold) {
    struct Row { int keys; int zone; const char* popup; int offered; };
    const Row table[] = {
        {174, 0, "LockedZonePanel", -1}, {175, 0, "NextZonePanel", 1}, {204, 0, "NextZonePanel", 1},
        {205, 0, "NextZonePanel", 1},    {205, 1, "LockedZonePanel", -1}, {324, 1, "LockedZonePanel", -1},
        {325, 1, "NextZonePanel", 2},    {325, 0, "NextZonePanel", 2},
    };
    for (const auto& r : table) {
        GrantKeys(r.keys);
        ASSERT_EQ(dc->GetTotalKeyGranted(), r.keys);
        engine::PlayerPrefs::SetInt("zone_index", r.zone);
        engine::PlayerPrefs::DeleteKey("switch_zone_index");
        auto* menu = OpenHub();
        ASSERT_TRUE(menu) << r.keys;
        if (FindShown("ZoneIntroduction")) Seconds(2.2);  // a new island's introduction goes by itself first
        ASSERT_TRUE(TapShown("SwitchZoneBtn")) << r.keys;
        Frames(2);
        EXPECT_TRUE(Find("Canvas/Overlay/" + std::string(r.popup))) << r.keys << " keys in zone " << r.zone;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("switch_zone_index", -1), r.offered) << r.keys << " " << r.zone;
        EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::ZoneUnlockPanel) << r.keys;
    }
}

TEST_F(Zones, AZoneWithoutAMapIsNeverEntered) {
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    // Not taps: zone 3 has no map and -1 is no zone, so no button leads to either.
    menu->OnChooseZone(3);
    menu->OnChooseZone(-1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("zone_index", -1), 0);
    ASSERT_TRUE(TapShown("ZoneBtn"));  // no islands screen loads here: the button is not spent
    Frames(1);
    EXPECT_FALSE(menu->isClick);
}

TEST_F(Zones, TheFindButtonsOpenTheLatestRestaurantAtMostTwelve) {
    FinishRestaurants(14);
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    menu->OpenLastestRestaurant();
    EXPECT_EQ(dc->currentChapter, 12);
}

TEST_F(Zones, ALockedRestaurantShowsItsKeysAndOneWithoutContentComingSoon) {
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(TapShown("Restaurant2"));
    Seconds(0.5);
    auto* panel = engine::FindObjectOfType<RestaurantUnlockPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->unlockCondition->text,
              "You have 0/" + std::to_string(dc->GetRestaurantById(2)->keyRequired) + " keys.");
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::RestaurantUnlockPanel);
    engine::Input::PressBack();  // the back key closes it
    Seconds(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<RestaurantUnlockPanel>());
    menu->OnSelectRestaurant(40);  // no such restaurant, so no button: the call stands in for a stray id
    Seconds(0.5);
    panel = engine::FindObjectOfType<RestaurantUnlockPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->resName->text, "Coming soon");
}

TEST_F(Zones, CompletingRestaurantSixPaysTenRubies) {
    FinishRestaurants(6);
    dc->currentChapter = 6;
    dc->SetRuby(0);
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    menu->DelayUnlockAndCollectReward();
    Seconds(0.5);
    EXPECT_TRUE(dc->HasRestaurantRewarded(6));
    EXPECT_FLOAT_EQ(menu->MapContentXNow(), 1020);
    ASSERT_TRUE(menu->UiRewardPanel);
    ASSERT_TRUE(testsupport::TapClaim(menu->UiRewardPanel.get()));
    Frames(1);
    EXPECT_EQ(dc->Ruby(), 10);
}

}  // namespace

namespace {

TEST_F(Zones, TheChristmasDecorationShowsOnlyWhileItsWindowIsOpen) {
    struct Row {
        const char* name;
        int provider;  // -1 absent, 0 closed, 1 open
        bool snow;
    };
    for (const Row& r : {Row{"no Christmas provider", -1, false}, Row{"window closed", 0, false}, Row{"window open", 1, true}}) {
        HubProviders::Clear();
        if (r.provider >= 0) HubProviders::christmasDecorationActive = [open = r.provider == 1] { return open; };
        auto* menu = OpenHub();
        ASSERT_TRUE(menu) << r.name;
        auto* map = engine::FindObjectOfType<RestaurantCollection>();
        ASSERT_TRUE(map) << r.name;
        ASSERT_FALSE(map->listSnows.empty());
        ASSERT_FALSE(map->hidingNoelItems.empty());
        for (const auto& s : map->listSnows) EXPECT_EQ(s->activeSelf(), r.snow) << r.name << " " << s->name();
        for (const auto& h : map->hidingNoelItems) EXPECT_EQ(h->activeSelf(), !r.snow) << r.name << " " << h->name();
        // Every restaurant of the map wears its snow cap.
        for (const auto& b : map->restaurantButtons) {
            auto* cap = b->gameObject()->Find("SnowCap");
            ASSERT_TRUE(cap) << b->resIndex;
            EXPECT_EQ(cap->activeSelf(), r.snow) << r.name;
        }
    }
}

}  // namespace
