// The before-play helpers of the level detail: when an upgrade is within reach, when the booster
// suggestion shows instead, and what their buttons lead to (the station tab with its helping hands,
// the booster buttons' hands, the level start).
#include "core/RestaurantData.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/helpers/ItemHelperController.h"
#include "hub/helpers/LevelSelectHelper.h"
#include "hub/helpers/UpgradeHelperController.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace jambry;

namespace {

class LevelHelpers : public hubtest::HubTest {
protected:
    void SetUp() override {
        dc->GetTutorialData().push_back(202);
        dc->GetTutorialData().push_back(203);
        // The boosters' one-time pointers are done (they would stand over the helpers).
        for (int id : {100000, 110000, 120000, 130000}) dc->GetTutorialData().insert(dc->GetTutorialData().end(), {id, id + 1});
        dc->currentChapter = 1;
    }
    // The cheapest next upgrade among the current restaurant's stations (ingredients).
    int CheapestMachine() const {
        int best = INT_MAX;
        for (const auto& m : dc->CurrentRestaurant()->machines) best = std::min(best, dc->GetMachineUpgradeCost(m.id));
        return best;
    }
    int CheapestIngredient() const {
        int best = INT_MAX;
        for (const auto& i : dc->CurrentRestaurant()->ingredients) best = std::min(best, dc->GetIngredientUpgradeCost(i.id));
        return best;
    }
    // The hub with restaurant 1's detail panel open on its level list. With restaurant 1 chosen
    // and no level won, the hub opens as after a lost level: it reopens the detail panel on an
    // upgrade tab, over the map, so the level list is a tap on its tab.
    LevelSelectorController* OpenLevels() {
        auto* menu = OpenHub();
        EXPECT_TRUE(menu);
        if (!menu) return nullptr;
        EXPECT_TRUE(TapShown("LevelSelectBtn", "DetailPanel"));
        Seconds(0.6);
        return menu->levelSelectorController.get();
    }
    void SetStock(int id, int n) { dc->AddItem(id, n - dc->GetItemQuantity(id)); }
    // The first level of restaurant 1 whose goal is gold: it recommends Double_Coin once unlocked.
    int GoldLevel() const {
        for (int id = 1; id <= 20; ++id)
            if (auto l = levels->GetLevelData(1, id); l && l->ObjectiveType() == 1) return id;
        return 0;
    }
    static engine::GameObject* Active(const std::string& name) { return testsupport::HubPlayer::FindActive(name); }
    // Taps the active object of that name; false when none shows.
    static bool TapActive(const std::string& name) {
        auto* obj = Active(name);
        return obj && Tap(obj->Path());
    }
};

TEST_F(LevelHelpers, AnUpgradeIsWithinReachBelowGoldPlusTwentyPerRubyFromLevelSevenOn) {
    const int machine = CheapestMachine(), ingredient = CheapestIngredient();
    ASSERT_LT(machine, INT_MAX);
    struct Row {
        const char* name;
        bool level7;
        long long budget;  // gold + 20 x rubies, as rubies where it says so
        bool rubies;
        bool machines, ingredients;
    };
    const int both = std::max(machine, ingredient);
    const Row table[] = {
        {"before level 1-7", false, both + 1000LL, false, false, false},
        {"budget equal to the price", true, machine, false, false, ingredient < machine},
        {"budget one above", true, machine + 1LL, false, true, ingredient <= machine},
        {"rubies count twenty each", true, ((both / 20) + 1) * 20LL, true, true, true},
    };
    for (const Row& r : table) {
        dc->SetLevelState(1, 7, r.level7 ? 1 : 0);
        dc->SetGold(r.rubies ? 0 : static_cast<int>(r.budget));
        dc->SetRuby(r.rubies ? static_cast<int>(r.budget / 20) : 0);
        EXPECT_EQ(LevelSelectHelper::CanUpgradeMachine(), r.machines) << r.name;
        EXPECT_EQ(LevelSelectHelper::CanUpgradeIngredients(), r.ingredients) << r.name;
    }
    EXPECT_FALSE(LevelSelectHelper::CanShowHelper());
}

TEST_F(LevelHelpers, TheHelperButtonSuggestsAnUpgradeElseTheRecommendedBoosterElseNothing) {
    Finish(1, 8, 1);  // level 1-7 played, Double_Coin and Anti_OverCook unlocked
    struct Row {
        const char* name;
        int gold;
        int doubleCoins;  // stock of the booster a gold level recommends
        const char* popup;
    };
    const Row table[] = {
        {"an upgrade within reach", 1000000, 0, "UpgradeHelper"},
        {"no upgrade, the booster in stock", 0, 2, "ItemHelper"},
        {"no upgrade, no booster", 0, 0, nullptr},
    };
    for (const Row& r : table) {
        dc->SetGold(r.gold);
        dc->SetRuby(0);
        SetStock(110000, r.doubleCoins);
        engine::PlayerPrefs::DeleteKey("helper_timestamp");
        auto* map = OpenLevels();
        ASSERT_TRUE(map) << r.name;
        // A gold level recommends Double_Coin (unlocked from 1-6 on).
        levels->LoadLevel(1, GoldLevel());
        ASSERT_EQ(levels->GetRecommendItemId(), 110000) << r.name;
        ASSERT_TRUE(TapActive("HelperBtn")) << r.name;
        Seconds(0.5);
        EXPECT_GT(engine::PlayerPrefs::GetFloat("helper_timestamp", 0), 0.0f) << r.name;
        EXPECT_EQ(Active("UpgradeHelper") != nullptr, r.popup && std::string(r.popup) == "UpgradeHelper") << r.name;
        EXPECT_EQ(Active("ItemHelper") != nullptr, r.popup && std::string(r.popup) == "ItemHelper") << r.name;
        if (auto* item = engine::FindObjectOfType<ItemHelperController>()) {
            EXPECT_EQ(item->itemImage->sprite, item->itemIcons[1]) << r.name;  // the Double_Coin picture
        }
    }
}

TEST_F(LevelHelpers, UpgradeOpensTheStationTabWhoseHandsLeadToTheUpgradeButton) {
    dc->SetLevelState(1, 5, 1);
    dc->SetLevelState(1, 7, 1);
    for (const auto& m : dc->CurrentRestaurant()->machines) engine::PlayerPrefs::SetInt("box_open" + std::to_string(m.id), 1);
    dc->SetGold(CheapestMachine());
    dc->SetRuby(1);
    ASSERT_TRUE(OpenLevels());
    ASSERT_TRUE(TapActive("HelperBtn"));
    Seconds(0.5);
    ASSERT_TRUE(Active("UpgradeHelper"));
    ASSERT_TRUE(Tap(Active("UpgradeHelper")->Find("Frame/UpgradeBtn")->Path()));
    Seconds(0.6);
    EXPECT_FALSE(Active("UpgradeHelper"));
    auto* detail = DetailPanelController::detailPanelController.get();
    ASSERT_TRUE(detail);
    auto* tab = detail->activeMachineUpgrade.get();
    ASSERT_TRUE(tab);
    EXPECT_EQ(detail->currentTab, DetailPanelController::MachineTab);
    // The station hand stands by the first station within gold + 20 per ruby.
    ASSERT_TRUE(tab->machineHelpingHand->activeSelf());
    UpgradeItemBtn* first = nullptr;
    for (auto& b : tab->buttons)
        if (!first && tab->Price(b->itemId) <= dc->Gold() + 20 * dc->Ruby()) first = b.get();
    ASSERT_TRUE(first);
    EXPECT_NEAR(tab->machineHelpingHand->transform().position().x, first->gameObject()->transform().position().x + 40, 0.5);
    EXPECT_FALSE(tab->upgradeHelpingHand->activeSelf());
    // Tapping that station hides its hand and shows the one on the upgrade button; the next
    // touch hides that too.
    ASSERT_TRUE(Tap(first->gameObject()->Path()));
    Frames(3);
    EXPECT_FALSE(tab->machineHelpingHand->activeSelf());
    EXPECT_TRUE(tab->upgradeHelpingHand->activeSelf());
    engine::Input::TapAt({5, 5});
    Frames(3);
    EXPECT_FALSE(tab->upgradeHelpingHand->activeSelf());
}

TEST_F(LevelHelpers, ContinuePressesPlayAndEquipPointsOnlyAtTheRecommendedBooster) {
    Finish(1, 8, 1);
    dc->GetTutorialData().push_back(DetailPanelController::Level6_2Tutorial);  // level 1-6's second round was taught
    dc->SetGold(0);
    dc->SetRuby(0);
    dc->SetEnergy(5);
    SetStock(110000, 2);
    SetStock(100000, 2);
    ASSERT_TRUE(OpenLevels());
    levels->LoadLevel(1, GoldLevel());
    ASSERT_EQ(levels->GetRecommendItemId(), 110000);
    Seconds(0.3);
    ASSERT_TRUE(TapActive("HelperBtn"));
    Seconds(0.5);
    ASSERT_TRUE(Active("ItemHelper"));
    ASSERT_TRUE(Tap(Active("ItemHelper")->Find("Frame/EquipBtn")->Path()));
    Seconds(0.5);
    EXPECT_FALSE(Active("ItemHelper"));
    int hands = 0;
    for (auto* b : engine::FindObjectsOfType<ItemBtnController>()) {
        EXPECT_EQ(b->helperHand->activeSelf(), b->itemId == 110000) << b->itemId;
        hands += b->helperHand->activeSelf();
    }
    EXPECT_EQ(hands, 1);
    engine::Input::TapAt({5, 5});
    Frames(3);
    for (auto* b : engine::FindObjectsOfType<ItemBtnController>()) EXPECT_FALSE(b->helperHand->activeSelf()) << b->itemId;

    // "Play" starts the level: the energy is taken.
    ASSERT_TRUE(TapActive("HelperBtn"));
    Seconds(0.5);
    ASSERT_TRUE(Active("ItemHelper"));
    ASSERT_TRUE(Tap(Active("ItemHelper")->Find("Frame/ContinueBtn")->Path()));
    Seconds(0.3);
    EXPECT_EQ(dc->Energy(), 4);
}

}  // namespace
