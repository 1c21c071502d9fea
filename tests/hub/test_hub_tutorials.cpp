// The hub's one-time pointers: the Play button, the boosters, the key box, level 1-6's second
// sub-level and the upgrade-tools lesson. Each points at its control, its tap does what the control
// does, and the back key and the level detail's hint hand come back as the pointer's rules say, also
// when its action did not change the scene.
#include "core/BackLock.h"
#include "core/MessageManager.h"
#include "core/PopupLinks.h"
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/map/KeyBoxBtnController.h"
#include "hub/map/LevelBtnController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/tutorials/BackToSelectLevelTutorial.h"
#include "hub/tutorials/BreadMachineUpgradeTutorial.h"
#include "hub/tutorials/ItemSelectTutorialPanel.h"
#include "hub/tutorials/Level6_2TutorialPanel.h"
#include "hub/tutorials/MysteryBoxTutorialPanel.h"
#include "hub/tutorials/PlateUpgradeTutorial.h"
#include "hub/tutorials/PlayBtnTutorialPanel.h"
#include "hub/tutorials/ToolPanelTutorial.h"
#include "hub/upgrades/MachineUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/tutorials/FreeItemTutorialPanel.h"
#include "kitchen/tutorials/PlayBtnTutorial.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/Taps.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace jambry;

namespace {

// The analytics events as "name" or "name param=value".
class Events : public platform::IAnalytics {
public:
    explicit Events(std::vector<std::string>* out) : out_(out) {}
    void LogEvent(std::string_view name, const platform::AnalyticsParams& params) override {
        std::string line(name);
        for (const auto& p : params)
            if (const auto* i = std::get_if<std::int64_t>(&p.value.v)) line += " " + p.name + "=" + std::to_string(*i);
        out_->push_back(line);
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SetUserId(std::string_view) override {}

private:
    std::vector<std::string>* out_;
};

class HubTutorials : public hubtest::HubTest {
protected:
    HubTutorials() {
        platform::Services::SetAnalytics(std::make_unique<Events>(&events));
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the hub's chain
    }
    ~HubTutorials() override {
        platform::Services::SetAnalytics(nullptr);
        BackLock::Reset();
    }
    bool Recorded(int id) {
        const auto& t = dc->GetTutorialData();
        return std::count(t.begin(), t.end(), id) == 1;
    }
    bool Logged(const std::string& line) const { return std::find(events.begin(), events.end(), line) != events.end(); }
    bool CanBack() { return UIController::Instance()->CanBack(); }
    // Taps the ring of the pointer page under root.
    void TapRing(const std::string& page) {
        ASSERT_TRUE(Tap(page + "/TutorialTap")) << page;
        Frames(2);
    }
    // A tap before the page shows its ring: where the ring will be once it has a place on the
    // screen, else at the middle of the screen, over whatever the overlay shows by then.
    void TapEarly(const std::string& page) {
        engine::Vec2 at{540, 960};
        if (auto* ring = Find(page + "/TutorialTap")) engine::Input::ScreenCentre(ring, at);
        engine::Input::TapAt(at);
        Frames(1);
    }

    std::vector<std::string> events;
};

TEST_F(HubTutorials, PlayButtonPointerShowsOnPlayAndGivesTheBackKeyBackAfterItsTap) {
    for (bool energy : {false, true}) {
        SCOPED_TRACE(energy ? "with energy" : "without energy");
        auto* map = OpenMap();
        ASSERT_TRUE(map);
        dc->SetEnergy(energy ? 3 : 0);
        dc->SetUnlimitedEnergyDuration(0);
        bool shop = false;
        PopupLinks::spawnEnergyPanel = [&shop](engine::GameObject*, std::function<void()>) { shop = true; };

        PlayBtnTutorial trigger(160, CookingMessageType::OnOpenLevelSelect, "PlayBtnTutorialTest");
        trigger.chapter = 1;
        trigger.level = 2;
        trigger.overlay = PlayBtnTutorialPanel::Template();
        trigger.Register();
        MessageManager::instance()->SendMessage(Message(CookingMessageType::OnOpenLevelSelect, {1, 2}));
        EXPECT_TRUE(trigger.isCompleted);
        auto* panel = engine::FindObjectOfType<PlayBtnTutorialPanel>();
        ASSERT_TRUE(panel);
        Frames(1);
        EXPECT_FALSE(CanBack());
        Seconds(4.2);
        ASSERT_TRUE(panel->hand->activeInHierarchy());
        const auto play = map->playBtn->transform().position();
        EXPECT_NEAR(panel->focus->transform().position().x, play.x, 1);
        levels->LoadLevel(1, 2);
        TapRing("PlayBtnTutorial/Page");
        Seconds(0.3);
        EXPECT_FALSE(engine::FindObjectOfType<PlayBtnTutorialPanel>());
        EXPECT_FALSE(BackLock::Held());
        EXPECT_EQ(shop, !energy);
        if (!energy) {
            EXPECT_TRUE(CanBack());
        }
        PopupLinks::spawnEnergyPanel = nullptr;
        if (energy) break;  // the level scene is loading
    }
}

// A booster without stock gets its buying pointer once, while the level list shows; its tap opens
// the buying popup. After a purchase the popup's close brings the choosing pointer, whose tap
// chooses the booster. A preference marks a pointer as done.
TEST_F(HubTutorials, BoosterPointersTeachBuyingThenChoosingOncePerBooster) {
    constexpr int kAnti = 100000, kDouble = 110000;
    Finish(1, 8);  // both open (Anti_OverCook at 1-9, Double_Coin at 1-6)
    dc->AddItem(kAnti, -dc->GetItemQuantity(kAnti));
    dc->AddItem(kDouble, 1 - dc->GetItemQuantity(kDouble));
    engine::PlayerPrefs::SetInt("item_equip_tut110000", 1);
    auto* detail = OpenDetail();
    ASSERT_TRUE(detail);
    ASSERT_EQ(engine::FindObjectsOfType<ItemSelectTutorialPanel>().size(), 1u);
    auto* buy = engine::FindObjectOfType<ItemSelectTutorialPanel>();
    EXPECT_TRUE(Recorded(kAnti + 1));
    EXPECT_TRUE(Recorded(kDouble));  // by its preference, never shown
    EXPECT_TRUE(Logged("tut_boost_level_select buy=100000"));
    EXPECT_FALSE(Logged("tut_boost_level_select equip=110000"));
    EXPECT_FALSE(CanBack());
    EXPECT_FALSE(detail->canShowHand);
    EXPECT_FALSE(buy->children[0]->activeSelf());  // its parts come a second later
    Seconds(1.1);
    ASSERT_TRUE(buy->children[0]->activeSelf());
    TapRing("ItemBuyTutorial/Page");
    auto* popup = engine::FindObjectOfType<GamePlayBuyItemPanelController>();
    ASSERT_TRUE(popup);  // the booster button's own tap opened the buying popup
    EXPECT_FALSE(engine::FindObjectOfType<ItemSelectTutorialPanel>());
    EXPECT_TRUE(detail->canShowHand);
    EXPECT_FALSE(BackLock::Held());

    // Bought: closing the popup points at the booster to choose it.
    dc->AddItem(kAnti, 3);
    ASSERT_TRUE(TapShown("CloseBtn", popup->gameObject()->name()));
    Seconds(0.5);
    ASSERT_EQ(engine::FindObjectsOfType<ItemSelectTutorialPanel>().size(), 1u);
    EXPECT_TRUE(Recorded(kAnti));
    EXPECT_TRUE(Logged("tut_boost_level_select equip=100000"));
    Seconds(1.1);
    TapRing("ItemEquipTutorial/Page");
    EXPECT_TRUE(levels->CheckItemActive(kAnti));
    EXPECT_TRUE(CanBack());

    // Never again, on the next visit either.
    ASSERT_TRUE(TapShown("CloseBtn", detail->gameObject()->name()));
    Seconds(0.5);
    detail->OpenDetailPanel(DetailPanelController::LevelTab);
    Seconds(1.5);
    EXPECT_FALSE(engine::FindObjectOfType<ItemSelectTutorialPanel>());
}

// The free booster of the shop: its tap takes the booster and marks the free claim as used; the
// back key is left alone.
TEST_F(HubTutorials, FreeBoosterPointerTakesTheBoosterAndUsesTheFreeClaim) {
    constexpr int kPudding = 101000;
    ASSERT_TRUE(OpenHub());
    int taken = 0;
    auto* panel = FreeItemTutorialPanel::Spawn(FreeItemTutorialPanel::Template(), kPudding, nullptr, [&taken] { ++taken; });
    ASSERT_TRUE(panel);
    EXPECT_TRUE(CanBack());
    TapEarly("FreeItemTutorial/Page");  // its parts are not showing yet
    EXPECT_EQ(taken, 0);
    Seconds(0.3);
    TapRing("FreeItemTutorial/Page");
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(dc->HasClaimFree(kPudding));
    EXPECT_FALSE(engine::FindObjectOfType<FreeItemTutorialPanel>());
}

TEST_F(HubTutorials, KeyBoxPointerSitsOnTheBoxAndItsTapOpensTheBox) {
    auto* detail = OpenDetail();
    ASSERT_TRUE(detail);
    auto* box = engine::FindObjectOfType<KeyBoxBtnController>();
    ASSERT_TRUE(box);
    const auto at = box->gameObject()->transform().position();
    auto* panel = MysteryBoxTutorialPanel::Spawn(MysteryBoxTutorialPanel::Template(), at);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(CanBack());
    EXPECT_NEAR(panel->mask->transform().position().x, at.x, 0.01);
    EXPECT_NEAR(panel->hand->transform().position().x, at.x + 51, 0.01);
    EXPECT_NEAR(panel->hand->transform().position().y, at.y - 67, 0.01);
    Frames(2);  // shows at once when no other pointer does
    TapRing("KeyBoxTutorial/Page");
    EXPECT_TRUE(Logged("tut_mystery_key_box"));
    EXPECT_TRUE(engine::FindObjectOfType<KeyPanelController>());  // the box is not full: its count shows
    EXPECT_TRUE(CanBack());
    EXPECT_FALSE(BackLock::Held());
}

// One pointer at a time: the key box's pointer, opened while the tools tab's shows, waits until
// that one is gone, then shows.
TEST_F(HubTutorials, APointerOpenedWhileAnotherShowsWaitsForItsTurn) {
    auto* detail = OpenDetail();
    ASSERT_TRUE(detail);
    for (int f = 0; f < 60 * 5 && engine::FindObjectOfType<PointerOverlay>(); ++f) {
        if (auto* shown = engine::FindObjectOfType<PointerOverlay>(); shown && shown->showing())
            TapRing(shown->gameObject()->Path() + "/Page");
        Frames(1);
    }
    ASSERT_FALSE(engine::FindObjectOfType<PointerOverlay>()) << "no pointer of the start is left";
    auto* tools = ToolPanelTutorial::Spawn(ToolPanelTutorial::Template());
    ASSERT_TRUE(tools);
    Seconds(ToolPanelTutorial::RevealDelay + 0.2);
    ASSERT_TRUE(tools->showing());
    auto* box = MysteryBoxTutorialPanel::Spawn(MysteryBoxTutorialPanel::Template(),
                                               engine::FindObjectOfType<KeyBoxBtnController>()->gameObject()->transform().position());
    ASSERT_TRUE(box);
    Seconds(1.0);
    EXPECT_FALSE(box->showing());
    EXPECT_FALSE(box->gameObject()->Find("Page")->activeSelf()) << "nothing of it on the screen";
    TapRing("ToolPanelTutorial/Page");
    Seconds(0.5);
    EXPECT_TRUE(box->showing()) << "its turn";
    TapRing("KeyBoxTutorial/Page");
    EXPECT_TRUE(Logged("tut_mystery_key_box"));
}

// Level 1-6's pointer, opened by the level detail once level 1-6 has one win and its key is still
// to come (the built-in level grants it at its second win): the level, then Play. Its Play tap
// gives the back key back also when the start stopped for want of energy. The legacy preference
// marks it as done without showing it.
TEST_F(HubTutorials, Level6PointerLeadsToTheLevelThenPlayAndFreesTheBackKey) {
    Finish(1, 5);
    dc->SetLevelState(1, 6, 1);
    dc->GetTutorialData().insert(dc->GetTutorialData().end(), {110000, 110001});  // Double_Coin's pointers are done
    auto* detail = OpenDetail();
    ASSERT_TRUE(detail);
    dc->SetEnergy(0);
    dc->SetUnlimitedEnergyDuration(0);
    bool shop = false;
    PopupLinks::spawnEnergyPanel = [&shop](engine::GameObject*, std::function<void()>) { shop = true; };
    EXPECT_EQ(engine::FindObjectsOfType<Level6_2TutorialPanel>().size(), 1u);
    EXPECT_TRUE(Recorded(DetailPanelController::Level6_2Tutorial));
    auto* panel = engine::FindObjectOfType<Level6_2TutorialPanel>();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(CanBack());
    Seconds(1.1);
    ASSERT_TRUE(panel->children[0]->activeSelf());
    EXPECT_FALSE(panel->children[1]->activeSelf());
    TapRing("Level6_2Tutorial/LevelPage");
    ASSERT_TRUE(levels->currentLevel);
    EXPECT_EQ(levels->currentLevel->id, 6);  // the ring's tap selected level 1-6
    EXPECT_FALSE(panel->children[0]->activeSelf());
    EXPECT_TRUE(panel->children[1]->activeSelf());
    ASSERT_TRUE(Tap("Level6_2Tutorial/TutorialTap"));
    Seconds(1);
    EXPECT_TRUE(shop);
    EXPECT_TRUE(Logged("tutorial_complete"));
    EXPECT_FALSE(engine::FindObjectOfType<Level6_2TutorialPanel>());
    EXPECT_TRUE(CanBack());
    PopupLinks::spawnEnergyPanel = nullptr;

    // The legacy preference: recorded and not shown.
    engine::PlayerPrefs::SetInt("level6_2_tut", 1);
    dc->GetTutorialData().clear();
    ASSERT_TRUE(TapShown("CloseBtn", detail->gameObject()->name()));
    Seconds(0.5);
    detail->OpenDetailPanel(DetailPanelController::LevelTab);
    Frames(2);
    EXPECT_TRUE(Recorded(DetailPanelController::Level6_2Tutorial));
    EXPECT_FALSE(engine::FindObjectOfType<Level6_2TutorialPanel>());
}

// The upgrade-tools lesson from its trigger at level 1-6: the tools tab, the toaster, the coffee
// machine (when its step qualifies), back to the level list. The two upgrades are free; the back
// key is held by the tools tab and the coffee machine's steps only.
TEST_F(HubTutorials, UpgradeToolsLessonRunsFromTheToolsTabToTheLevelList) {
    for (bool coffeeToo : {true, false}) {
        SCOPED_TRACE(coffeeToo ? "toaster and coffee machine" : "toaster only");
        dc->GetTutorialData() = {202, 110000, 110001};  // Double_Coin's pointers (it opens at 1-6) are done
        Finish(1, 5);
        dc->SetMachineLevel(BreadMachineUpgradeTutorial::MachineId, 1);
        dc->SetMachineLevel(PlateUpgradeTutorial::MachineId, coffeeToo ? 1 : 2);
        dc->SetGold(5000);
        events.clear();
        auto* detail = OpenDetail();
        ASSERT_TRUE(detail);
        EXPECT_FALSE(DetailPanelController::IsActiveUpgradeBtn());

        int upgradeStarts = 0;
        ServiceLinks::logEventUserTutStartUpgrade = [&upgradeStarts] { ++upgradeStarts; };
        PlayBtnTutorial trigger(ToolPanelTutorial::TutorialId, CookingMessageType::OnOpenLevelSelect, "ToolPanelTest");
        trigger.chapter = 1;
        trigger.level = 6;
        trigger.overlay = ToolPanelTutorial::Template();
        trigger.Register();
        MessageManager::instance()->SendMessage(Message(CookingMessageType::OnOpenLevelSelect, {1, 6}));
        ASSERT_TRUE(Recorded(ToolPanelTutorial::TutorialId));
        Frames(2);
        auto* tools = engine::FindObjectOfType<ToolPanelTutorial>();
        ASSERT_TRUE(tools);
        EXPECT_EQ(upgradeStarts, 1);
        EXPECT_FALSE(CanBack());
        TapEarly("ToolPanelTutorial/Page");  // before the reveal: ignored
        EXPECT_TRUE(engine::FindObjectOfType<ToolPanelTutorial>());
        Seconds(0.8);
        ASSERT_TRUE(tools->canClick);
        Seconds(0.8);
        EXPECT_TRUE(detail->unlockIcon2->activeSelf());  // the tabs show unlocking
        EXPECT_FALSE(detail->lockIcon2->activeSelf());
        EXPECT_TRUE(detail->fx2->activeSelf());
        Seconds(1.1);
        EXPECT_FALSE(detail->fx2->activeSelf());
        TapRing("ToolPanelTutorial/Page");
        EXPECT_TRUE(CanBack());
        ASSERT_TRUE(detail->activeMachineUpgrade);
        Frames(2);

        // The toaster.
        auto* bread = engine::FindObjectOfType<BreadMachineUpgradeTutorial>();
        ASSERT_TRUE(bread);
        EXPECT_EQ(bread->canSpawnPlateTut, coffeeToo);
        EXPECT_FALSE(detail->canShowHand);
        TapRing("BreadMachineUpgradeTutorial/ClickMachine");
        TapRing("BreadMachineUpgradeTutorial/Upgrade");
        Seconds(0.5);
        EXPECT_EQ(dc->GetMachineLevel(BreadMachineUpgradeTutorial::MachineId), 2);
        EXPECT_EQ(dc->Gold(), 5000);  // on the house
        EXPECT_TRUE(Logged("tut_tool_upgrade 110=1"));
        EXPECT_FALSE(engine::FindObjectOfType<BreadMachineUpgradeTutorial>());
        if (!coffeeToo) {
            EXPECT_FALSE(engine::FindObjectOfType<PlateUpgradeTutorial>());
            EXPECT_TRUE(CanBack());  // as the toaster's step found it
            ServiceLinks::logEventUserTutStartUpgrade = nullptr;
            continue;
        }

        // The coffee machine: selected a second (real time) after its step opens.
        auto* plate = engine::FindObjectOfType<PlateUpgradeTutorial>();
        ASSERT_TRUE(plate);
        EXPECT_FALSE(CanBack());
        EXPECT_FALSE(plate->clickMachinePanel->activeSelf());
        Seconds(1.1);
        ASSERT_TRUE(plate->clickMachinePanel->activeSelf());
        auto* tab = detail->activeMachineUpgrade.get();
        ASSERT_TRUE(tab && tab->current);
        EXPECT_EQ(tab->current->itemId, PlateUpgradeTutorial::MachineId);
        TapRing("PlateUpgradeTutorial/ClickMachine");
        TapRing("PlateUpgradeTutorial/Upgrade");
        Seconds(0.5);
        EXPECT_EQ(dc->GetMachineLevel(PlateUpgradeTutorial::MachineId), 2);
        EXPECT_TRUE(Logged("tut_tool_upgrade 100=1"));
        EXPECT_TRUE(CanBack());

        // Back to the level list; the hint hand stays off.
        auto* back = engine::FindObjectOfType<BackToSelectLevelTutorial>();
        ASSERT_TRUE(back);
        TapEarly("BackToSelectLevelTutorial/Page");  // before the reveal: ignored
        Seconds(0.8);
        TapRing("BackToSelectLevelTutorial/Page");
        EXPECT_FALSE(engine::FindObjectOfType<BackToSelectLevelTutorial>());
        EXPECT_EQ(detail->currentTab, DetailPanelController::LevelTab);
        EXPECT_FALSE(detail->canShowHand);
        EXPECT_EQ(dc->Gold(), 5000);
        ServiceLinks::logEventUserTutStartUpgrade = nullptr;
    }
}

// The toaster's step leaves the back key free: closing the level detail under it ends the step (and
// the coffee machine's step its hold), so no shade stays over the hub.
TEST_F(HubTutorials, ClosingTheDetailPanelEndsAnOpenUpgradeStep) {
    dc->GetTutorialData() = {202, 203, 110000, 110001};
    Finish(1, 5);
    dc->SetGold(5000);
    auto* detail = OpenDetail();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(TapShown("MachineBtn", detail->gameObject()->name()));
    Frames(3);
    ASSERT_TRUE(engine::FindObjectOfType<BreadMachineUpgradeTutorial>());
    EXPECT_TRUE(CanBack());
    engine::Input::PressBack();  // the step's shade covers the close button; the back key is free
    Seconds(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<PointerOverlay>());
    EXPECT_TRUE(CanBack());
}

// The tap-only test player follows the pointers of level 1-6 (the Double_Coin booster's and the
// upgrade-tools lesson) by their rings, to the level list.
TEST_F(HubTutorials, TheTestPlayerFollowsTheLevel6PointersToTheLevelList) {
    Finish(1, 5);
    dc->SetGold(5000);
    auto* detail = OpenDetail();
    ASSERT_TRUE(detail);
    PlayBtnTutorial trigger(ToolPanelTutorial::TutorialId, CookingMessageType::OnOpenLevelSelect, "ToolPanelTest");
    trigger.chapter = 1;
    trigger.level = 6;
    trigger.overlay = ToolPanelTutorial::Template();
    trigger.Register();
    auto* map = LevelSelectorController::Instance();
    ASSERT_TRUE(map && map->GetLevelBtn(1, 6));
    ASSERT_TRUE(testsupport::TapOn(map->GetLevelBtn(1, 6)->gameObject()));
    Frames(1);
    testsupport::HubPlayer player({.framesPerTap = 6});
    bool done = false;
    for (int f = 0; f < 60 * 30 && !done; ++f) {
        player.Step();
        Frames(1);
        done = trigger.isCompleted && !engine::FindObjectOfType<PointerOverlay>() &&
               dc->GetMachineLevel(PlateUpgradeTutorial::MachineId) == 2 && detail->currentTab == DetailPanelController::LevelTab;
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(dc->GetMachineLevel(BreadMachineUpgradeTutorial::MachineId), 2);
    EXPECT_TRUE(Recorded(110001));  // the Double_Coin buying pointer was followed too
    EXPECT_TRUE(CanBack());
}

}  // namespace
