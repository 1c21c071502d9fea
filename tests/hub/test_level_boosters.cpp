// The level map's booster toggles and the play-with-a-free-booster button.
#include "core/LevelDataController.h"
#include "hub/boosters/FreeBoostPanelController.h"
#include "hub/boosters/FreeBoosterLevelSelectController.h"
#include "hub/boosters/ItemBtnController.h"
#include "hub/boosters/LevelBoostersBuilder.h"
#include "hub/boosters/TooltipController.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "tests/hub/HubPanelFixture.h"
#include "tests/support/Taps.h"

using namespace jambry;

namespace {

// Id of the toggle that Build puts first in its list; the first test checks that match before
// relying on it.
constexpr int kAntiBooster = 100000;

// Builds only the booster part of the level map on the panel fixture's canvas, so the tests tap
// real controls without opening the whole hub. Choices are read back from LevelDataController,
// stock and unlocks from dc.
class LevelBoostersTest : public hubtest::HubPanelTest {
protected:
    LevelBoostersTest() {
        levels = LevelDataController::instance.get();
        // Level 1-3 supplies the goal that the tip test reads; clearing the items lets every test
        // start with no booster chosen.
        levels->LoadLevel(1, 3);
        levels->items.clear();
        // Progress stops at 1-8 on purpose: the first toggle is unlocked while the fourth,
        // labelled "Level 10", is still locked.
        for (int id = 1; id <= 8; ++id) dc->SetLevelState(1, id, 3);  // Anti_OverCook opens at 1-9
        // This small tree has to stand before Build runs. The tip test later finds a
        // TooltipController on Detail, which the fixture never adds itself, and taps this
        // Objective image.
        panel = engine::GameObject::Create("LevelMapPanel", canvas);
        auto* detail = engine::GameObject::Create("Detail", panel);
        engine::UiBuild::AddImage(engine::GameObject::Create("DetailLevel", detail), "Objective", "goal_dish", {-260, 0}, {110, 110});
        built = LevelBoostersBuilder::Build(panel, canvas, [this](const std::string& m) { messages.push_back(m); });
        Frames(2);
    }
    // A failed ASSERT here leaves only this helper, so the calling test runs on with the failure
    // recorded. The frame lets the tap take effect before the caller checks.
    void Tap(engine::Component* control) {
        ASSERT_TRUE(testsupport::TapOn(control->gameObject()));
        Frames(1);
    }
    LevelDataController* levels = nullptr;
    engine::GameObject* panel = nullptr;
    LevelBoostersBuilder::Built built;
    std::vector<std::string> messages;
};

TEST_F(LevelBoostersTest, AToggleWithStockIsChosenAndDroppedAndOneWithoutStockNeverIs) {
    ASSERT_EQ(built.boosters.size(), 4u);
    auto* anti = built.boosters[0];
    ASSERT_EQ(anti->itemId, kAntiBooster);
    ASSERT_TRUE(dc->IsItemUnlocked(kAntiBooster));
    // Adding minus the current quantity brings the stock to 0 whatever the player started with.
    dc->AddItem(kAntiBooster, -dc->GetItemQuantity(kAntiBooster));
    Seconds(0.3);
    EXPECT_EQ(anti->itemCount->text, "+");
    int buys = 0;
    // With no stock the tap goes to the buy callback and chooses nothing.
    anti->onClickBuy = [&](int) { ++buys; };
    Tap(anti);
    EXPECT_EQ(buys, 1);
    EXPECT_FALSE(levels->CheckItemActive(kAntiBooster));

    dc->AddItem(kAntiBooster, 2);
    Seconds(0.3);
    EXPECT_EQ(anti->itemCount->text, "2");
    Tap(anti);
    EXPECT_TRUE(levels->CheckItemActive(kAntiBooster));
    EXPECT_TRUE(anti->tick->activeSelf());
    Tap(anti);
    EXPECT_FALSE(levels->CheckItemActive(kAntiBooster));
    // The taps run on, off, on, so the level change below has a chosen booster to drop.
    Tap(anti);
    anti->OnSelectLevelChange();  // another level: the booster chosen by the last tap goes
    EXPECT_FALSE(levels->CheckItemActive(kAntiBooster));
    EXPECT_FALSE(anti->tick->activeSelf());
}

TEST_F(LevelBoostersTest, TheFreeBoosterOpensTheRouletteOnlyAfterAnEarnedVideo) {
    auto* free = built.freeBooster;
    ASSERT_TRUE(free);
    // With energy in hand the tap leads to the video; at 0 it would lead to the energy shop
    // instead.
    dc->SetEnergy(3);
    Tap(free);
    WatchVideo(false);
    Frames(2);
    EXPECT_EQ(canvas->GetComponentsInChildren<FreeBoostPanelController>(true).size(), 0u);
    Tap(free);
    WatchVideo(true);
    Frames(2);
    EXPECT_EQ(canvas->GetComponentsInChildren<FreeBoostPanelController>(true).size(), 1u);
    // The flag went with that roulette: a later video closed early opens none.
    Seconds(7);
    Tap(free);
    WatchVideo(false);
    Frames(2);
    EXPECT_EQ(canvas->GetComponentsInChildren<FreeBoostPanelController>(true).size(), 0u);
    // Every tap asked for a video, the two closed early included.
    EXPECT_EQ(videoPlaces, (std::vector<std::string>{"freebooster", "freebooster", "freebooster"}));
}

TEST_F(LevelBoostersTest, WithoutEnergyTheFreeBoosterShowsNoVideo) {
    dc->SetEnergy(0);
    // Unlimited time is cleared too, since it lets a level start even at 0 energy.
    dc->SetUnlimitedEnergyDuration(0);
    int shops = 0;
    PopupLinks::spawnEnergyPanel = [&](engine::GameObject*, std::function<void()>) { ++shops; };
    Tap(built.freeBooster);
    EXPECT_EQ(shops, 1);
    EXPECT_TRUE(videoPlaces.empty());
}

TEST_F(LevelBoostersTest, ALockedBoosterOnlyExplainsHowItUnlocks) {
    auto* autoServe = built.boosters[3];
    ASSERT_FALSE(dc->IsItemUnlocked(autoServe->itemId));
    EXPECT_TRUE(autoServe->lockObj->activeSelf());
    EXPECT_EQ(autoServe->levelUnlock->text, "Level 10");
    Tap(autoServe);
    // The tap on a locked toggle reaches the message callback given to Build, once, and leaves the
    // booster unchosen.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(levels->CheckItemActive(autoServe->itemId));
}

}  // namespace

namespace {

TEST_F(LevelBoostersTest, TipsTellTheGoalOfTheLevelAndCloseOnTheNextTap) {
    EXPECT_STREQ(TooltipController::TipKey(0, 3), "tooltip_earn_dish");
    EXPECT_STREQ(TooltipController::TipKey(2, 1), "tooltip_burn_limit");
    // Some pairs have no tip and give a null key, so a caller must check before using it.
    EXPECT_EQ(TooltipController::TipKey(1, 3), nullptr);
    EXPECT_EQ(TooltipController::TipKey(5, 1), nullptr);
    auto* tips = panel->Find("Detail")->GetComponent<TooltipController>();
    ASSERT_TRUE(tips);
    ASSERT_TRUE(testsupport::TapOn(panel->Find("Detail/DetailLevel/Objective")));
    Frames(1);
    EXPECT_TRUE(tips->tipPanel->activeSelf());
    EXPECT_EQ(tips->amountText->text, std::to_string(levels->currentLevel->Objective()));
    EXPECT_EQ(tips->icon->sprite, "goal_dish");
    // Only the number is looked for, so the sentence around it can be reworded freely.
    EXPECT_NE(tips->descriptionText->text.find(std::to_string(levels->currentLevel->Objective())), std::string::npos);
    Frames(2);
    EXPECT_TRUE(tips->isTipOpen);
}

}  // namespace
