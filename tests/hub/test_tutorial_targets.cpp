// Every step of the hub's pointers and of the popup chain's tutorials, met in the real hub as a new
// player meets it: the control the step points at is tapped at its centre through the real hit
// test, and the step must move on (the pointer's shade lies over the rest of the screen, so only a
// ring or hand placed over the control takes that tap). One test per tutorial.
#include "core/BackLock.h"
#include "core/MessageManager.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/map/KeyBoxBtnController.h"
#include "hub/map/LevelBtnController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/truck/IceCreamController.h"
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
#include "hub/zones/RestaurantCollection.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/tutorials/PlayBtnTutorial.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace jambry;

namespace {

// Walks through the hub's tutorials by tapping the control that each step points at and checking
// that the step moves on. A test first shapes the save (finished levels, gold, tutorials already
// seen), then opens the hub, the map or the detail panel and waits for the pointer. TapTarget does
// the tap and the check for every step. Pointers of the level map are started through Trigger, and
// tests that tap Play call NoEnergy first so that the hub is not left.
class HubTargets : public hubtest::HubTest {
protected:
    // The energy link and the back lock are shared by the whole program, so they are reset here,
    // where it also happens after a failed ASSERT; otherwise the next test would inherit them.
    ~HubTargets() override {
        PopupLinks::spawnEnergyPanel = nullptr;
        BackLock::Reset();
    }
    // Starting a level stops at the energy check: the hub stays.
    void NoEnergy() {
        dc->SetEnergy(0);
        dc->SetUnlimitedEnergyDuration(0);
        // The empty handler stands in for the energy panel, so a start refused for lack of energy
        // opens nothing over the hub.
        PopupLinks::spawnEnergyPanel = [](engine::GameObject*, std::function<void()>) {};
    }
    // A trigger of the level map's pointers, as the game's event list holds it.
    void Trigger(int id, const engine::Template& overlay, int level) {
        // Held by the fixture and not by this method, because the trigger has to stay alive after
        // the method returns, while the test waits for its pointer.
        trigger = std::make_unique<PlayBtnTutorial>(id, CookingMessageType::OnOpenLevelSelect, "TargetsTrigger");
        trigger->chapter = 1;
        trigger->level = level;
        trigger->overlay = overlay;
        // Registering must come before the message is sent, or the trigger would miss it. The
        // message carries {1, level}, the same chapter and level as set above.
        trigger->Register();
        MessageManager::instance()->SendMessage(Message(CookingMessageType::OnOpenLevelSelect, {1, level}));
    }
    // Taps the centre of the control the step points at; the step must then have moved on.
    void TapTarget(const std::string& step, engine::GameObject* target, const std::function<bool()>& movedOn,
                   double wait = 0.5) {
        SCOPED_TRACE(step);
        // A failed ASSERT leaves only this helper; the test goes on with its next step. The find
        // helpers below may therefore return null, which is reported here under the step's name.
        ASSERT_TRUE(target) << "no control to point at";
        engine::Vec2 c;
        ASSERT_TRUE(engine::Input::ScreenCentre(target, c));
        // The hit is read before the tap, since the tap may change or remove what lies there. It
        // serves only the failure text, which then names the element that took the tap instead.
        const auto hit = engine::Input::Raycast(c);
        const std::string reached = hit.element ? hit.element->Path() : "nothing";
        engine::Input::TapAt(c);
        // Gives the tutorial time to close or to change step before movedOn is asked; half a
        // second unless the caller passes another wait.
        Seconds(wait);
        EXPECT_TRUE(movedOn()) << "the tap at the centre of " << target->Path() << " reached " << reached;
    }
    static engine::GameObject* BoosterButton(int itemId) {
        for (auto* b : engine::FindObjectsOfType<ItemBtnController>())
            if (b->itemId == itemId) return b->gameObject();
        return nullptr;
    }
    // index counts from 0 in the order of the page's buttons and must not be negative. A page that
    // is not open, or an index past the end, gives null.
    static engine::GameObject* StationButton(int index) {
        auto* page = engine::FindObjectOfType<MachineUpgradeController>();
        if (!page || index >= static_cast<int>(page->buttons.size())) return nullptr;
        auto* b = page->buttons[index].get();
        return b ? b->gameObject() : nullptr;
    }
    // There is one upgrade button for the whole page; it acts on the station chosen last, so
    // StationButton has to be tapped first.
    static engine::GameObject* UpgradeButton() {
        auto* page = engine::FindObjectOfType<MachineUpgradeController>();
        auto* b = page ? page->upgradeBtn.get() : nullptr;
        return b ? b->gameObject() : nullptr;
    }
    template <class T>
    static bool Gone() {
        // Takes no arguments and returns bool, so Gone<T> can be handed to TapTarget as movedOn
        // without a lambda.
        return !engine::FindObjectOfType<T>();
    }

    std::unique_ptr<PlayBtnTutorial> trigger;
};

TEST_F(HubTargets, PlayButtonPointer) {
    dc->GetTutorialData().push_back(202);
    auto* map = OpenMap();
    ASSERT_TRUE(map);
    NoEnergy();
    Trigger(160, PlayBtnTutorialPanel::Template(), 2);
    // The pointer does not come up at once; a tap before it is there would test the bare button.
    Seconds(4.3);
    TapTarget("Play", map->playBtn.get(), Gone<PlayBtnTutorialPanel>);
}

// The booster pointers to a player without rubies: the booster's button opens its buying popup,
// whose first portion is free (no paid offer), and the choosing pointer chooses it.
TEST_F(HubTargets, BoosterPointers) {
    constexpr int kAnti = 100000;
    dc->GetTutorialData().push_back(202);
    Finish(1, 8);
    // Adding the negative of the present quantity brings it to 0 whatever the save held: 3 + (-3)
    // = 0. The GT check below then proves that the free portion arrived.
    dc->AddItem(kAnti, -dc->GetItemQuantity(kAnti));
    engine::PlayerPrefs::SetInt("item_equip_tut110000", 1);
    engine::PlayerPrefs::SetInt("item_buy_tut110000", 1);
    dc->SetRuby(0);
    ASSERT_TRUE(OpenDetail());
    Seconds(1.1);
    // Both parts are needed: the pointer has to be gone and the buying popup has to be open, as a
    // pointer that merely closed would leave the player without the booster.
    TapTarget("buy", BoosterButton(kAnti), [] {
        return Gone<ItemSelectTutorialPanel>() && engine::FindObjectOfType<GamePlayBuyItemPanelController>();
    });
    auto* popup = engine::FindObjectOfType<GamePlayBuyItemPanelController>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->costText->text, engine::Localization::Get("shop_free"));
    ASSERT_TRUE(Tap(popup->gameObject()->Path() + "/Frame/BuyBtn"));
    Seconds(0.5);
    EXPECT_GT(dc->GetItemQuantity(kAnti), 0);
    // Rubies were 0 before and must still be 0, so the portion really cost nothing.
    EXPECT_EQ(dc->Ruby(), 0);
    // Accepts a popup that closed itself after the purchase as well as one still open; if open, it
    // is closed so that it does not cover the booster's button.
    if (auto* open = engine::FindObjectOfType<GamePlayBuyItemPanelController>()) {
        ASSERT_TRUE(Tap(open->gameObject()->Path() + "/Frame/CloseBtn"));
    }
    // Leaves time for the choosing pointer, which comes only now that the booster is owned.
    Seconds(1.6);
    TapTarget("choose", BoosterButton(kAnti), [this] { return Gone<ItemSelectTutorialPanel>() && levels->CheckItemActive(kAnti); });
}

TEST_F(HubTargets, KeyBoxPointer) {
    dc->GetTutorialData().push_back(202);
    ASSERT_TRUE(OpenDetail());
    Seconds(3);
    auto* box = engine::FindObjectOfType<KeyBoxBtnController>();
    ASSERT_TRUE(box);
    // Spawned directly at the box's position and not waited for, so this test covers where the
    // pointer sits and how it closes, not when it appears.
    ASSERT_TRUE(MysteryBoxTutorialPanel::Spawn(MysteryBoxTutorialPanel::Template(), box->gameObject()->transform().position()));
    Frames(2);
    TapTarget("the box", box->gameObject(), Gone<MysteryBoxTutorialPanel>);
}

TEST_F(HubTargets, Level6SecondRoundPointer) {
    dc->GetTutorialData().push_back(202);
    Finish(1, 5);
    // Levels up to 1-5 are finished and 1-6 stands at state 1, the position in which this pointer
    // appears.
    dc->SetLevelState(1, 6, 1);
    dc->GetTutorialData().insert(dc->GetTutorialData().end(), {110000, 110001});
    ASSERT_TRUE(OpenDetail());
    NoEnergy();
    auto* panel = engine::FindObjectOfType<Level6_2TutorialPanel>();
    ASSERT_TRUE(panel);
    Seconds(1.1);
    auto* map = LevelSelectorController::Instance();
    ASSERT_TRUE(map);
    auto* level = map->GetLevelBtn(1, 6);
    // The panel has two steps: tapping the level shows children[1], the step over Play, and
    // tapping Play removes the panel.
    TapTarget("level 1-6", level ? level->gameObject() : nullptr, [panel] { return panel->children[1]->activeSelf(); });
    TapTarget("Play", map->playBtn.get(), Gone<Level6_2TutorialPanel>);
}

TEST_F(HubTargets, UpgradeToolsLesson) {
    // Assigns the whole list and does not append, so only these three tutorials count as seen.
    dc->GetTutorialData() = {202, 110000, 110001};
    Finish(1, 5);
    // Both machines start at level 1, so the level 2 expected after each upgrade tap means exactly
    // one upgrade was bought.
    dc->SetMachineLevel(BreadMachineUpgradeTutorial::MachineId, 1);
    dc->SetMachineLevel(PlateUpgradeTutorial::MachineId, 1);
    // Gold for both upgrades of the lesson; without it the taps on the upgrade button could not
    // raise a level.
    dc->SetGold(5000);
    auto* detail = OpenDetail();
    ASSERT_TRUE(detail);
    Trigger(ToolPanelTutorial::TutorialId, ToolPanelTutorial::Template(), 6);
    Seconds(1.6);
    TapTarget("the tools tab", detail->gameObject()->Find("Background/TabBar/MachineBtn"),
              [detail] { return Gone<ToolPanelTutorial>() && detail->activeMachineUpgrade; });
    Frames(2);
    // Looked up only after the tools tab is open, since the lesson continues there with a tutorial
    // of its own.
    auto* bread = engine::FindObjectOfType<BreadMachineUpgradeTutorial>();
    ASSERT_TRUE(bread);
    TapTarget("the toaster", StationButton(0), [bread] { return bread->upgradePanel->activeSelf(); });
    TapTarget("the toaster's upgrade", UpgradeButton(),
              [this] { return dc->GetMachineLevel(BreadMachineUpgradeTutorial::MachineId) == 2; });
    Seconds(1.1);
    // The second machine's tutorial follows the first one's upgrade, so it is searched for after
    // the wait and not together with the toaster's.
    auto* plate = engine::FindObjectOfType<PlateUpgradeTutorial>();
    ASSERT_TRUE(plate);
    TapTarget("the coffee machine", StationButton(1), [plate] { return plate->upgradePanel->activeSelf(); });
    TapTarget("the coffee machine's upgrade", UpgradeButton(),
              [this] { return dc->GetMachineLevel(PlateUpgradeTutorial::MachineId) == 2; });
    Seconds(0.8);
    ASSERT_TRUE(engine::FindObjectOfType<BackToSelectLevelTutorial>());
    // The lesson ends where it began: the pointer must be gone and the detail panel must be back
    // on its level tab.
    TapTarget("the level list tab", detail->gameObject()->Find("Background/LevelSelectBtn"),
              [detail] { return Gone<BackToSelectLevelTutorial>() && detail->currentTab == DetailPanelController::LevelTab; });
}

// The popup chain's first row: the hand over restaurant 1.
TEST_F(HubTargets, RestaurantTutorial) {
    // Tutorial 202 is left out of the save here, so the chain's first row is due.
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    menu->DisplayMenuPanel();
    Frames(2);
    ASSERT_TRUE(Find("Canvas/Overlay/RestaurantTutorial"));
    engine::GameObject* first = nullptr;
    for (auto* b : engine::FindObjectsOfType<RestaurantButton>())
        if (b->resIndex == 1) first = b->gameObject();
    // Aims at the restaurant's own button and not at the hand, so it fails if the hand does not
    // cover the centre of that button.
    TapTarget("restaurant 1", first, [menu] {
        return !Find("Canvas/Overlay/RestaurantTutorial") && menu->levelSelectorController->levelSelectPanel->activeSelf();
    });
}

// The chain's truck row, after the win before the truck comes: the hand over the truck.
TEST_F(HubTargets, IceCreamTruckTutorial) {
    dc->GetTutorialData().push_back(202);
    // Moves the truck's unlock to 1-9, so that the win on 1-8 below is the one that brings up its
    // tutorial.
    for (auto& item : dc->itemsData.items)
        if (item.id == 102000) item.unlock = "1_9";
    Finish(1, 7, 1);
    dc->SetIceCreamDuration(300);
    Won(1, 8, 0);
    ASSERT_TRUE(OpenHub(3.0));
    ASSERT_TRUE(Find("Canvas/Overlay/IceCreamTruckTutorial"));
    auto* truck = engine::FindObjectOfType<IceCreamController>();
    ASSERT_TRUE(truck);
    // The tap goes to the centre of the truck's button; it closes the tutorial only if the hand
    // was placed over that point of the scrolled map.
    TapTarget("the truck", truck->iceCreamButton.get(), [] { return !Find("Canvas/Overlay/IceCreamTruckTutorial"); });
}

}  // namespace
