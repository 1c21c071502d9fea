// The replay and boost panel in both modes, the booster roulette and the detail panel's tabs,
// hint hand and tab unlock.
#include "core/DeviceIdentity.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "core/SceneController.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "hub/boosters/FreeBoostPanelController.h"
#include "hub/detail/DetailPanelBuilder.h"
#include "core/ServiceLinks.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/replay/ReplayPanel.h"
#include "hub/upgrades/IngredientUpgradeController.h"
#include "hub/upgrades/UpgradeItemBtn.h"
#include "kitchen/LevelSeams.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "tests/hub/HubPanelFixture.h"
#include "tests/support/Taps.h"

#include <algorithm>
#include <cmath>

using namespace jambry;

namespace {

// Opens the real panels on a canvas, works them mostly by taps at screen positions, and checks the
// booster stock, energy, level states and scene changes that follow. The first fixture prepares a
// loaded level with no booster chosen and a scene controller; the second builds on it and can open
// the upgrade tabs. A booster picked in a panel stays with that panel until a play or replay goes
// through, and only then counts as active for the level. Time moves only through Frames and
// Seconds, so many checks sit just before and just after a delay. Links, seams and flags are
// static, so a test that changes one relies on it being put back.
constexpr int kAnti = 100000, kCoin = 110000, kInstant = 120000, kAuto = 130000;

// Adds to the panel fixture what leaving a panel needs: a current level to replay and a
// SceneController whose isChanging tells whether a scene change was started.
class BoostPanelTest : public hubtest::HubPanelTest {
protected:
    BoostPanelTest() {
        levels = LevelDataController::instance.get();
        // Level 3 of restaurant 1 becomes the current level, which is where the "Level 1-3" label
        // checked below comes from.
        levels->LoadLevel(1, 3);
        // The level data may hold boosters after loading; an empty list means that any active
        // booster was put there by the test.
        levels->items.clear();
        auto* obj = engine::GameObject::Create("SceneController");
        obj->AddComponent<SceneController>();
    }
    // The play callback is static and the tests give it lambdas that hold references to their
    // local counters, so it must not outlive the test.
    ~BoostPanelTest() override { ReplayPanel::levelSelectorPlay = {}; }
    // Makes a panel from the template in replay mode, the default; SetupPlayPanel turns it into
    // the panel shown before a level. The two frames let it start and lay itself out before a tap
    // is aimed at it.
    ReplayPanel* Open(bool play) {
        auto* obj = engine::Instantiate(ReplayPanel::Template(), canvas);
        auto* panel = obj->GetComponent<ReplayPanel>();
        if (play) panel->SetupPlayPanel();
        Frames(2);
        return panel;
    }
    // Any state above 0 will do here: with level 1-7 at state 1 the replay mode offers the video
    // replay first.
    void PassLevel17() { dc->SetLevelState(1, 7, 1); }
    // Taps the shown control of that name under root through the hit test.
    static ::testing::AssertionResult TapNamed(engine::Component* root, std::string_view name) {
        // A missing control is reported by name instead of being passed on as null, and the result
        // type carries the reason into the caller's ASSERT or EXPECT.
        auto* found = testsupport::ShownNamed(root->gameObject(), name);
        if (!found) return ::testing::AssertionFailure() << name << " is not shown";
        return testsupport::TapOn(found);
    }
    bool Active(int id) const { return levels->CheckItemActive(id); }
    LevelDataController* levels = nullptr;
};

TEST_F(BoostPanelTest, BeforeLevelSevenTheReplayModeShowsOnlyThePlainReplay) {
    auto* panel = Open(false);
    EXPECT_TRUE(panel->btnReplayNormal->activeSelf());
    EXPECT_FALSE(panel->btnReplayAds->activeSelf());
    EXPECT_EQ(panel->levelTxt->text, "Level 1-3");
}

TEST_F(BoostPanelTest, ALockedBoosterTappedShowsHowItUnlocksOverThePanel) {
    auto* panel = Open(false);
    ASSERT_FALSE(dc->IsItemUnlocked(kAnti));
    ASSERT_TRUE(engine::Input::Tap(panel->gameObject()->Path() + "/Layer/Booster0"));
    Frames(2);
    // The search includes inactive objects, so finding the message proves nothing by itself; the
    // next check asks whether it is really on screen.
    auto* message = panel->gameObject()->GetComponentInChildren<ItemMessagePanel>(true);
    ASSERT_TRUE(message && message->messagePanel->activeInHierarchy());
    // With no unlock message the comparison runs against "?" and fails in the normal way, where
    // reading an empty optional would not.
    EXPECT_EQ(message->itemMessage->text, dc->GetItemUnlockMessage(kAnti).value_or("?"));
    EXPECT_NE(message->itemMessage->text.find("Unlocks at level"), std::string::npos);
    EXPECT_FALSE(Active(kAnti));
}

TEST_F(BoostPanelTest, TheOfferCountsDownFromFifteenThenGivesWayToThePlainReplay) {
    PassLevel17();
    auto* panel = Open(false);
    EXPECT_TRUE(panel->btnReplayAds->activeSelf());
    EXPECT_EQ(panel->counttxt->text, "( 15s )");
    // The extra 0.05 s puts the check just past the fourteenth tick: 15 - 14 leaves 1. One more
    // second makes 15.05 s, just past the end of the offer.
    Seconds(14.05);
    EXPECT_EQ(panel->counttxt->text, "( 1s )");
    EXPECT_TRUE(panel->btnReplayAds->activeSelf());
    Seconds(1.0);
    EXPECT_FALSE(panel->btnReplayAds->activeSelf());
    EXPECT_TRUE(panel->btnReplayNormal->activeSelf());
}

TEST_F(BoostPanelTest, ReplayTakesTheChosenBoostersAndOneEnergyAndReloads) {
    struct Case {
        bool unlimited;
        int energyAfter;
    };
    // Both rounds start from 3 energy. The first pays one and ends at 2; the second has unlimited
    // energy running and stays at 3, yet the boosters are taken in both.
    for (const Case c : {Case{false, 2}, Case{true, 3}}) {
        dc->SetEnergy(3);
        // Cleared before the optional grant so that a round without unlimited energy really has
        // none.
        dc->SetUnlimitedEnergyDuration(0);
        if (c.unlimited) dc->AddUnlimitedEnergy(30);
        dc->AddItem(kAnti, 2);
        dc->AddItem(kCoin, 2);
        // Read after the stock is topped up, so the checks measure only what the replay takes and
        // not what the save or the earlier round left.
        const int anti = dc->GetItemQuantity(kAnti), coin = dc->GetItemQuantity(kCoin);
        // The first round leaves both boosters active, which would make the last check of the
        // second round pass without the panel doing anything.
        levels->items.clear();
        auto* panel = Open(false);
        panel->AddItem(kAnti);
        panel->AddItem(kCoin);
        ASSERT_TRUE(testsupport::TapOn(panel->btnReplayNormal.get()));
        Frames(1);
        EXPECT_EQ(dc->GetItemQuantity(kAnti), anti - 1);
        EXPECT_EQ(dc->GetItemQuantity(kCoin), coin - 1);
        EXPECT_EQ(dc->Energy(), c.energyAfter);
        EXPECT_TRUE(Active(kAnti) && Active(kCoin));
    }
}

TEST_F(BoostPanelTest, ABoosterChosenBeforeTheLevelIsPlayedAgainOnReplay) {
    dc->SetEnergy(3);
    dc->SetUnlimitedEnergyDuration(0);
    dc->AddItem(kAnti, 2);
    const int anti = dc->GetItemQuantity(kAnti);
    // Fifteen levels of restaurant 1 and thirty of restaurant 2 are marked so that the assertion
    // below holds. This also passes level 1-7, so the panel opens with the video offer.
    for (int id = 1; id <= 15; ++id) dc->SetLevelState(1, id, 1);  // the booster is unlocked
    for (int id = 1; id <= 30; ++id) dc->SetLevelState(2, id, 1);
    ASSERT_TRUE(dc->IsItemUnlocked(kAnti));
    levels->items = {kAnti};  // chosen before the level that was lost
    auto* panel = Open(false);
    // The panel copies the level's choice into its own list when it opens, and the rest of the
    // test depends on that copy.
    EXPECT_EQ(*panel->activeItems, std::vector<int>{kAnti});
    Seconds(15.5);  // the video offer has given way to the plain replay
    ASSERT_TRUE(panel->btnReplayNormal->activeInHierarchy());
    // The position is taken first so that nothing stands between emptying the level's list and the
    // tap. The booster can then come back only from the panel's own list.
    engine::Vec2 at;
    ASSERT_TRUE(engine::Input::ScreenCentre(panel->btnReplayNormal.get(), at));
    levels->items.clear();  // the level ended
    engine::Input::TapAt(at);
    Frames(2);
    EXPECT_TRUE(Active(kAnti)) << "the replay dropped the booster chosen before the level";
    EXPECT_EQ(dc->GetItemQuantity(kAnti), anti - 1);
    EXPECT_EQ(dc->Energy(), 2);
}

TEST_F(BoostPanelTest, ReplayWithoutEnergyOpensTheEnergyShopOnly) {
    dc->SetEnergy(0);
    dc->SetUnlimitedEnergyDuration(0);
    int shops = 0;
    // Stands in for the energy shop and only counts its openings, so no shop panel covers the
    // buttons in the second round.
    PopupLinks::spawnEnergyPanel = [&](engine::GameObject*, std::function<void()>) { ++shops; };
    // The plain replay, and after level 1-7 the replay with a video.
    for (const bool ads : {false, true}) {
        if (ads) PassLevel17();
        auto* panel = Open(false);
        panel->AddItem(kAnti);
        ASSERT_TRUE(testsupport::TapOn((ads ? panel->btnReplayAds : panel->btnReplayNormal).get())) << ads;
        Frames(1);
        // The counter runs on over both rounds: 1 after the plain replay, 2 after the one with a
        // video.
        EXPECT_EQ(shops, ads ? 2 : 1);
        // Energy is checked before the video is asked for, so a player who cannot replay is not
        // made to watch one.
        EXPECT_TRUE(videoPlaces.empty());
        EXPECT_FALSE(SceneController::Instance()->isChanging());
        // A refused replay must not hand the panel's choice to the level, or the booster would be
        // active without having been paid for.
        EXPECT_FALSE(Active(kAnti));
        engine::Destroy(panel->gameObject());
        Frames(1);
    }
}

TEST_F(BoostPanelTest, PlayWithAnAdAndFourBoostersPlaysAtOnceWithoutAVideo) {
    int plays = 0;
    ReplayPanel::levelSelectorPlay = [&] { ++plays; };
    auto* panel = Open(true);
    // With all four chosen the roulette would have nothing left to give, which is why the ad
    // button plays straight away.
    for (int id : {kAnti, kCoin, kInstant, kAuto}) panel->AddItem(id);
    ASSERT_TRUE(testsupport::TapOn(panel->btnplayads.get()));
    Frames(1);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(videoPlaces.empty());
    EXPECT_TRUE(Active(kAuto));
}

TEST_F(BoostPanelTest, AnEarnedPlayVideoRunsTheRouletteOverTheUnchosenBoosterThenPlays) {
    int plays = 0;
    ReplayPanel::levelSelectorPlay = [&] { ++plays; };
    auto* panel = Open(true);
    // Three of the four are chosen, so the random draw can land only on kAuto and the result is
    // certain.
    for (int id : {kAnti, kCoin, kInstant}) panel->AddItem(id);
    const int stock = dc->GetItemQuantity(kAuto);
    ASSERT_TRUE(testsupport::TapOn(panel->btnplayads.get()));
    Frames(1);
    ASSERT_EQ(videoPlaces, std::vector<std::string>{"replay_panel"});
    WatchVideo(true);
    // Long enough for the whole roulette: its draw, its own closing and the play callback that
    // follows.
    Seconds(7);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(Active(kAuto));
    EXPECT_EQ(dc->GetItemQuantity(kAuto), stock + 1);  // the level load takes it again
}

TEST_F(BoostPanelTest, AVideoClosedEarlyGrantsNoRoulette) {
    PassLevel17();
    dc->SetEnergy(3);
    auto* panel = Open(false);
    ASSERT_TRUE(testsupport::TapOn(panel->btnReplayAds.get()));
    Frames(1);
    // Only the closed callback runs, which is how the panel learns that the reward was not earned.
    WatchVideo(false);
    Seconds(7);
    // Inactive objects are searched too, so this shows that no roulette was made, not just that
    // none is visible.
    EXPECT_EQ(panel->gameObject()->GetComponentInChildren<FreeBoostPanelController>(true), nullptr);
    EXPECT_FALSE(SceneController::Instance()->isChanging());
}

TEST_F(BoostPanelTest, LeavingTwiceRequestsTheHubOnce) {
    int asks = 0;
    // Each request to leave asks once whether an ad may be shown, so the count stands for the
    // number of requests. The false answer lets the exit go on without an ad.
    LevelSeams::Get().canShowIntersAds = [&](int, int, int) {
        ++asks;
        return false;
    };
    auto* panel = Open(false);
    // Measured while the panel is at rest; after the first tap it is on its way out and the button
    // may no longer be found.
    const auto closeAt = testsupport::CentreOf(testsupport::ShownNamed(panel->gameObject(), "CloseBtn"));
    ASSERT_TRUE(testsupport::TapOn(panel->btnUpgrade.get()));
    Frames(1);
    engine::Input::TapAt(closeAt);  // and its close while it goes
    Frames(1);
    EXPECT_EQ(asks, 1);
    EXPECT_TRUE(panel->isCloseAds);
    EXPECT_EQ(dc->posiAdsShow, "LosePanel");
}

TEST_F(BoostPanelTest, TheRouletteSkipsChosenBoostersAndAddsStockOnlyFromTheHub) {
    for (bool replay : {false, true}) {
        // The round before leaves kAuto active, which would satisfy the check below without a
        // draw.
        levels->items.clear();
        const int stock = dc->GetItemQuantity(kAuto);
        auto* obj = engine::Instantiate(FreeBoostPanelController::Template(), canvas);
        auto* roulette = obj->GetComponent<FreeBoostPanelController>();
        *roulette->activeItems = {kAnti, kCoin, kInstant};
        roulette->isReplay = replay;
        int done = 0;
        int won = 0;
        // The won id is copied out inside the callback because the roulette destroys itself
        // afterwards and cannot be read at the end.
        roulette->onComplete = [&done, &won, roulette] {
            ++done;
            won = roulette->itemId;
        };
        Seconds(7);  // the roulette is gone by now: it closes itself once it has drawn
        EXPECT_EQ(won, kAuto);
        EXPECT_EQ(done, 1);
        EXPECT_TRUE(Active(kAuto));
        // From the hub the prize also goes into stock, since loading the level will take one from
        // there. On a replay it is only made active and the stock stays as it was.
        EXPECT_EQ(dc->GetItemQuantity(kAuto), stock + (replay ? 0 : 1));
    }
    // Index 7 lies past the four boosters and gives kAnti, and the unknown id 42 gives index 0:
    // both lookups fall back to the first booster.
    EXPECT_EQ(FreeBoostPanelController::GetItemIdWithIndex(7), kAnti);
    EXPECT_EQ(FreeBoostPanelController::GetIndexWithItemId(kInstant), 2);
    EXPECT_EQ(FreeBoostPanelController::GetIndexWithItemId(42), 0);
}

class DetailPanelTest : public BoostPanelTest {
protected:
    // Opens the upgrade tabs by level progress and a tutorial entry. Tests that leave this call
    // out see the tabs locked.
    void OpenUpgrades() {
        dc->SetLevelState(1, 5, 1);
        dc->GetTutorialData().push_back(203);
    }
};

TEST_F(DetailPanelTest, LockedUpgradeTabsAlwaysOpenTheLevelTab) {
    auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
    // Asks for a locked tab on purpose: the request is not refused but turned into the level tab,
    // and a tap on the other locked tab ends the same way.
    detail->OpenDetailPanel(DetailPanelController::IngredientTab);
    Seconds(0.3);
    EXPECT_EQ(detail->currentTab, DetailPanelController::LevelTab);
    EXPECT_TRUE(DetailPanelController::IsShowDetailLevel());
    EXPECT_TRUE(TapNamed(detail, "MachineBtn"));
    Frames(1);
    EXPECT_EQ(detail->currentTab, DetailPanelController::LevelTab);
    EXPECT_TRUE(detail->lockIcon1->activeSelf());
}

TEST_F(DetailPanelTest, ClosingStartsTheDailyQuestsOnlyBeforeARestaurantIsChosen) {
    OpenUpgrades();
    int starts = 0, pointers = 0;
    ServiceLinks::initiateQuest = [&] { ++starts; };
    HubProviders::displayQuestTutorial = [&] { ++pointers; };
    auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
    // Both -1 and 0 count as no restaurant chosen and expect one start and one pointer each; 1
    // expects neither.
    for (int chapter : {-1, 0, 1}) {
        // Reset in each round, so a second close started by the double tap would show as a count
        // of 2.
        starts = pointers = 0;
        dc->currentChapter = chapter;
        detail->OpenDetailPanel(DetailPanelController::IngredientTab);
        Seconds(0.3);
        ASSERT_TRUE(detail->activeIngredientUpgrade) << chapter;
        // The second, while it is already closing, starts no second close.
        ASSERT_TRUE(testsupport::TapTwice(testsupport::ShownNamed(detail->gameObject(), "CloseBtn")));
        // The closing takes between 0.2 and 0.3 s, so this check falls inside it and the next ones
        // after it.
        Seconds(0.2);  // the panel plays its disappearance with its tab still there
        EXPECT_TRUE(detail->activeIngredientUpgrade) << chapter;
        EXPECT_TRUE(detail->Panel->activeSelf()) << chapter;
        Seconds(0.1);
        EXPECT_FALSE(detail->activeIngredientUpgrade) << chapter;
        EXPECT_FALSE(detail->Panel->activeSelf()) << chapter;
        // The panel's state is 1 once it has closed and 0 while it is open.
        EXPECT_EQ(detail->currentState, 1);
        EXPECT_EQ(starts, chapter < 1 ? 1 : 0) << chapter;
        EXPECT_EQ(pointers, chapter < 1 ? 1 : 0) << chapter;
    }
    // These lambdas refer to the counters of this test, so they are dropped before the counters
    // go.
    ServiceLinks::initiateQuest = {};
    HubProviders::displayQuestTutorial = {};
}

TEST_F(DetailPanelTest, ATapOnTheOpenUpgradeTabMakesNoSecondCopy) {
    OpenUpgrades();
    auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
    detail->OpenDetailPanel(DetailPanelController::IngredientTab);
    Seconds(0.3);
    auto* first = detail->activeIngredientUpgrade.get();
    ASSERT_TRUE(first);
    ASSERT_TRUE(TapNamed(detail, "IngredientBtn"));
    Frames(2);
    // The same address shows that the tab was kept, and the count below shows that no hidden copy
    // lies beside it.
    EXPECT_EQ(detail->activeIngredientUpgrade.get(), first);
    EXPECT_EQ(detail->content->GetComponentsInChildren<IngredientUpgradeController>(true).size(), 1u);
    ASSERT_TRUE(TapNamed(detail, "MachineBtn"));
    Frames(2);
    // Only one upgrade tab exists at a time: opening the machines removes the ingredients.
    EXPECT_FALSE(detail->activeIngredientUpgrade);
    EXPECT_TRUE(detail->activeMachineUpgrade);
    EXPECT_FALSE(DetailPanelController::IsShowDetailLevel());
    EXPECT_EQ(detail->restaurantName->text.empty(), false);
}

TEST_F(DetailPanelTest, TheKeyCheatActsOnlyForATestUserInTestBuilds) {
    auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
    // A static switch shared with the other tests, so its value is kept here and put back at the
    // end.
    const bool was = DetailPanelController::testToolsEnabled;
    const std::string device = DeviceIdentity::UniqueIdentifier();
    struct Case { bool tools, testUser; int state; };
    // All four combinations are tried, and only test tools together with a test user may raise the
    // level state from 0 to 1.
    for (const Case c : {Case{false, false, 0}, Case{true, false, 0}, Case{false, true, 0}, Case{true, true, 1}}) {
        DetailPanelController::testToolsEnabled = c.tools;
        // A test user is one whose device id is in this list, so listing this device or emptying
        // the list switches the role.
        dc->deviceIdData.deviceId = c.testUser ? std::vector<std::string>{device} : std::vector<std::string>{};
        ASSERT_EQ(dc->IsTestUser(), c.testUser);
        dc->SetLevelState(1, 3, 0);
        detail->OpenDetailPanel(DetailPanelController::LevelTab);
        Seconds(0.5);
        if (c.state) {
            ASSERT_TRUE(testsupport::TapOn(detail->cheatBtn.get()));
            Frames(1);
        } else {
            EXPECT_FALSE(detail->cheatBtn->activeInHierarchy()) << c.tools << c.testUser;
            detail->CheatKey();  // not a tap: the button is hidden; the cheat refuses on its own as well
        }
        EXPECT_EQ(dc->GetLevelState(1, 3), c.state) << c.tools << c.testUser;
    }
    // The last case left the state at 1 with the button still shown, so three taps would go 2, 3,
    // 4 without the limit; they give 2, 3, 3.
    for (int tap = 0; tap < 3; ++tap) {  // a level state stops at 3
        ASSERT_TRUE(testsupport::TapOn(detail->cheatBtn.get()));
        Seconds(0.6);
    }
    EXPECT_EQ(dc->GetLevelState(1, 3), 3);
    dc->deviceIdData.deviceId.clear();
    DetailPanelController::testToolsEnabled = was;
}

// Where the hint hand points: the target's position and the hand's offset from it.
bool HandAt(const DetailPanelController* detail, const engine::GameObject* target) {
    // A missing target counts as a wrong position, so the caller's check fails with its row name
    // instead of crashing.
    if (!target) return false;
    const engine::Vec3 h = detail->hand->transform().position(), t = target->transform().position();
    // The hand sits 40 to the right of its target and 50 below: for a target at (100, 200) it is
    // at (140, 150). Half a unit is allowed for rounding.
    return std::abs(h.x - (t.x + 40)) < 0.5f && std::abs(h.y - (t.y - 50)) < 0.5f;
}

TEST_F(DetailPanelTest, TheHintHandShowsAfterFiveIdleSecondsAndATouchHidesIt) {
    auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
    detail->OpenDetailPanel(DetailPanelController::LevelTab);
    Seconds(0.2);
    EXPECT_EQ(detail->currentState, 0);
    // 4.8 s after opening the hand is still away; the next 0.4 s carry the count past five.
    Seconds(4.6);
    EXPECT_FALSE(detail->hand->activeSelf());
    Seconds(0.4);
    EXPECT_TRUE(detail->hand->activeSelf());
    engine::Input::TapAt({5, 5});  // a touch anywhere
    Frames(2);
    EXPECT_FALSE(detail->hand->activeSelf());
    Seconds(4.5);
    EXPECT_FALSE(detail->hand->activeSelf());  // the count started again at the touch
    // 4.5 + 0.7 makes 5.2 s since the touch. Had the touch only hidden the hand without restarting
    // the count, it would have been back at the check before.
    Seconds(0.7);
    EXPECT_TRUE(detail->hand->activeSelf());
    // A tutorial keeps the hand away while it runs.
    engine::Input::TapAt({5, 5});
    Frames(2);
    detail->canShowHand = false;
    // Longer than the idle time, so only the flag can be what holds the hand back.
    Seconds(6);
    EXPECT_FALSE(detail->hand->activeSelf());
    detail->canShowHand = true;
    ASSERT_TRUE(TapNamed(detail, "CloseBtn"));
    Seconds(0.5);
    EXPECT_EQ(detail->currentState, 1);
}

TEST_F(DetailPanelTest, TheHintHandPointsAtTheNextUsefulButtonOfTheUpgradeTab) {
    OpenUpgrades();
    const RestaurantData* res = dc->GetRestaurantById(1);
    ASSERT_TRUE(res);
    struct Row {
        const char* name;
        bool maxed;  // every ingredient at level 3: nothing left but playing
        int gold;
        const char* target;  // "upgrade" (the recommended item is the selection), "levels"
    };
    for (const Row& r : {Row{"recommended and affordable", false, 100000, "upgrade"},
                         Row{"recommended, too dear", false, 0, "levels"}, Row{"all at level 3", true, 100000, "levels"}}) {
        // Level 1 leaves something to upgrade in every ingredient, level 3 leaves nothing. Both
        // are written in each row because the save carries over from the row before.
        for (const auto& i : res->ingredients) dc->SetIngredientLevel(i.id, r.maxed ? 3 : 1);
        for (const auto& i : res->ingredients) engine::PlayerPrefs::SetInt("box_open" + std::to_string(i.id), 1);
        dc->SetGold(r.gold);
        auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
        detail->OpenDetailPanel(DetailPanelController::IngredientTab);
        // Past the five idle seconds, counted from the opening of this row's own panel.
        Seconds(5.4);
        auto* tab = detail->activeIngredientUpgrade.get();
        ASSERT_TRUE(tab) << r.name;
        EXPECT_TRUE(detail->hand->activeSelf()) << r.name;
        // The hand goes to the upgrade button only if an upgrade is left and the gold covers it.
        // With 0 gold, or with everything at level 3, playing is the useful step and it points at
        // the level button.
        engine::GameObject* want = std::string(r.target) == "upgrade" ? tab->upgradeBtn->gameObject()
                                                                       : detail->gameObject()->Find("Background/LevelSelectBtn");
        EXPECT_TRUE(HandAt(detail, want)) << r.name;
        // Each row builds its own panel, and the old one must be gone before the next takes its
        // place on the canvas.
        engine::Destroy(detail->gameObject());
        Frames(2);
    }
}

TEST_F(DetailPanelTest, TheToolTutorialsMessageUnlocksTheUpgradeTabsWithTheirGlow) {
    auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
    detail->OpenDetailPanel(DetailPanelController::LevelTab);
    Seconds(0.3);
    EXPECT_TRUE(detail->lockIcon1->activeSelf());
    // The message alone starts the unlocking here; the level progress that opens the tabs
    // elsewhere is not set.
    MessageManager::instance()->SendMessage(Message(CookingMessageType::OnTutorialToolPanelActive));
    // The locks stay for a while: still there at 0.6 s, gone at 0.9 s, when the open locks and the
    // glow take over.
    Seconds(0.6);
    EXPECT_TRUE(detail->lockIcon2->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(detail->lockIcon1->activeSelf());
    EXPECT_FALSE(detail->lockIcon2->activeSelf());
    EXPECT_TRUE(detail->unlockIcon1->activeSelf());
    EXPECT_TRUE(detail->fx1->activeSelf());
    EXPECT_TRUE(detail->fx2->activeSelf());
    // About 2 s after the message the glow has ended, while the open lock stays.
    Seconds(1.1);
    EXPECT_FALSE(detail->fx1->activeSelf());
    EXPECT_FALSE(detail->fx2->activeSelf());
    EXPECT_TRUE(detail->unlockIcon2->activeSelf());
}

TEST_F(DetailPanelTest, ClosingOffersFreeGoldOncePerVisitWhenNothingIsLeftToUpgrade) {
    struct Row {
        const char* name;
        int gold;          // 0: nothing affordable; plenty: upgrades left
        int rubyUpgradeClosed;
        bool video, slot, online;
        bool offered;
    };
    const Row table[] = {
        {"nothing to upgrade", 0, 0, true, true, true, true},
        {"upgrades left", 1000000, 0, true, true, true, false},
        {"upgrades left, the ruby top-up turned down", 1000000, 1, true, true, true, true},
        {"no video ready", 0, 0, false, true, true, false},
        {"the ad slot used up", 0, 0, true, false, true, false},
        {"offline", 0, 0, true, true, false, false},
    };
    // Kept because each row replaces this seam with its own answer; it is put back after the
    // table.
    const auto slots = LevelSeams::Get().canShowAds;
    for (const Row& r : table) {
        // Says yes for this one slot name only, so an offer that asked for another slot would fail
        // the test. The row's value is copied into the lambda.
        LevelSeams::Get().canShowAds = [slot = r.slot](const std::string& name) { return slot && name == "menuRewardCoin"; };
        std::vector<int> amounts;
        HubProviders::showFreeCoin = [&amounts](int amount, engine::GameObject*) { amounts.push_back(amount); };
        PopupLinks::isRewardVideoAdsReady = [v = r.video] { return v; };
        platform::Services::device().SetReachable(r.online);
        // Gold decides whether an upgrade is affordable: 0 leaves none, and 1000000 leaves some,
        // which holds the offer back unless the ruby top-up was turned down.
        dc->SetGold(r.gold);
        engine::PlayerPrefs::SetInt("close_ruby_upgrade", r.rubyUpgradeClosed);
        auto* detail = DetailPanelBuilder::Build(canvas, nullptr);
        // The same panel is opened and closed twice, so the expected count is 1 in all for the
        // rows that offer, not 1 for each close.
        for (int visit = 0; visit < 2; ++visit) {  // a second close in the same hub visit offers nothing
            detail->OpenDetailPanel(DetailPanelController::LevelTab);
            Seconds(0.3);
            ASSERT_TRUE(TapNamed(detail, "CloseBtn")) << r.name;
            Seconds(0.4);
        }
        ASSERT_EQ(amounts.size(), r.offered ? 1u : 0u) << r.name;
        if (r.offered) {
            // The amount is random, so only its range is checked: the lowest band starts at 100
            // and the highest stays below 500.
            EXPECT_GE(amounts[0], 100) << r.name;
            EXPECT_LT(amounts[0], 500) << r.name;
        }
        // The mark does not outlast the visit. Only the third row sets it to 1, so that row is the
        // one that shows it being cleared.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("close_ruby_upgrade", 0), 0) << r.name;
        // The once-per-visit limit goes with the panel, so a new one lets the next row offer
        // again.
        engine::Destroy(detail->gameObject());
        Frames(2);
    }
    // The last row leaves the device offline, which would carry over into later tests.
    platform::Services::device().SetReachable(true);
    LevelSeams::Get().canShowAds = slots;
    struct Band {
        float r;
        int from;
    };
    // Each pair sits on the two sides of a band edge: 69.9 still gives 100 while 70 gives 200, and
    // the same happens at 90 and 98. An edge belongs to the higher band, and the top value 100
    // stays in the last one.
    for (const Band b : {Band{0, 100}, Band{69.9f, 100}, Band{70, 200}, Band{89.9f, 200}, Band{90, 300}, Band{97.9f, 300},
                         Band{98, 400}, Band{100, 400}})
        EXPECT_EQ(DetailPanelController::FreeCoinBand(b.r), b.from) << b.r;
}

}  // namespace
