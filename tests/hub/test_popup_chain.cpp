// The hub's popup chain: which row acts for a player state (first matching row wins), and the
// chain in the hub with the features behind its rows absent (their rows are skipped) or present.
#include "hub/HubPopupChain.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace jambry;

namespace {

using In = HubPopupChain::Inputs;

// Checks which row of the hub's popup chain acts, first as a plain table and then in a running
// hub. Each table case starts from Base(), where no row holds, switches on its own conditions and
// compares what HubPopupChain::Choose returns. The fixture tests open the hub, call
// DisplayMenuPanel and look at what appears, what is stored and when isRewarding falls. Tutorial
// id 202 in the saved list keeps the restaurant tutorial from taking the walk, so a test that
// wants a later row adds it before OpenHub.
In Base() {
    In in;
    in.levelUnchanged = false;  // nothing holds
    return in;
}

TEST(PopupChainTable, TheFirstRowThatHoldsActs) {
    // seasonal is the index of the offer expected with ChainRow::SeasonalOffer and -1 for the
    // other rows. Most cases switch on two conditions at once, so they pin the order of the rows
    // and not just each condition.
    struct Row { const char* name; std::function<void(In&)> set; ChainRow row; int seasonal; };
    const Row table[] = {
        {"nothing due, level changed", [](In&) {}, ChainRow::None, -1},
        {"nothing due, level unchanged", [](In& i) { i.levelUnchanged = true; }, ChainRow::DetailPanel, -1},
        {"first visit: the restaurant tutorial before all", [](In& i) {
             i.restaurantTutorialDone = false;
             // Three later rows are due as well, so the case fails if one of them is considered
             // ahead of the tutorial.
             i.eventPassDue = i.showRemoveAdsPack = i.gachaDue = true;
         }, ChainRow::RestaurantTutorial, -1},
        {"season pass before remove-ads", [](In& i) { i.eventPassDue = i.showRemoveAdsPack = true; },
         ChainRow::EventPassInvitation, -1},
        {"remove-ads before the starter pack", [](In& i) { i.showRemoveAdsPack = i.passedLevel1_7 = true; },
         ChainRow::RemoveAdsPack, -1},
        {"level 1-7 ends the walk", [](In& i) { i.passedLevel1_7 = i.dailyRewardDue = true; }, ChainRow::StarterPack, -1},
        {"daily reward before the truck", [](In& i) { i.dailyRewardDue = i.passedBeforeIceCream = true; },
         ChainRow::DailyReward, -1},
        {"truck before the offers", [](In& i) { i.passedBeforeIceCream = true; i.seasonalDue[0] = true; },
         ChainRow::IceCreamTutorial, -1},
        {"Valentine before Mother's Day", [](In& i) { i.seasonalDue[0] = i.seasonalDue[5] = true; },
         ChainRow::SeasonalOffer, 0},
        {"Mother's Day alone", [](In& i) { i.seasonalDue[5] = true; }, ChainRow::SeasonalOffer, 5},
        {"offers before the gacha", [](In& i) { i.seasonalDue[14] = i.gachaDue = true; }, ChainRow::SeasonalOffer, 14},
        {"gacha before customer skins", [](In& i) { i.gachaDue = i.customerDue = true; }, ChainRow::Gacha, -1},
        {"customer skins before the detail panel", [](In& i) { i.customerDue = i.levelUnchanged = true; },
         ChainRow::CustomerSkin, -1},
    };
    // Inputs are built anew for each case; otherwise the conditions of one case would stay on and
    // decide the next.
    for (const auto& r : table) {
        In in = Base();
        r.set(in);
        const auto choice = HubPopupChain::Choose(in);
        EXPECT_EQ(choice.row, r.row) << r.name;
        EXPECT_EQ(choice.seasonal, r.seasonal) << r.name;
    }
    EXPECT_STREQ(HubPopupChain::SeasonalOffers()[14].deadlineKey, "md_pack");  // shared with Mother's Day
}

class PopupChain : public hubtest::HubTest {};

TEST_F(PopupChain, RowsOfAbsentFeaturesAreSkippedAndPresentOnesAct) {
    dc->GetTutorialData().push_back(202);
    // Set before the first choice, so that choice shows that the stored request alone does not
    // bring up the row: without its provider it is passed over.
    engine::PlayerPrefs::SetInt("ShowRemoveAdsPack", 1);
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    // No offers, gacha or customer provider: the chain falls through to the detail panel row.
    EXPECT_EQ(HubPopupChain::Choose(menu->GatherChainInputs()).row, ChainRow::DetailPanel);
    int opened = 0;
    HubProviders::hasRemoveAdsPack = [] { return true; };
    // The hook keeps a reference to the local counter, so it must not be called after this test
    // has returned.
    HubProviders::openRemoveAdsPack = [&opened] { ++opened; };
    menu->DisplayMenuPanel();
    Frames(2);
    EXPECT_EQ(opened, 1);
    // Acting on the row uses up the request: the stored 1 goes back to 0, so the next walk would
    // not open the pack again.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowRemoveAdsPack"), 0);
    EXPECT_FALSE(menu->isRewarding);
}

TEST_F(PopupChain, TheFirstVisitShowsTheRestaurantTutorialWhichOpensRestaurantOne) {
    auto* menu = OpenHub();
    ASSERT_TRUE(menu);
    menu->DisplayMenuPanel();
    Frames(2);
    ASSERT_TRUE(Find("Canvas/Overlay/RestaurantTutorial"));
    EXPECT_FALSE(UIController::Instance()->CanBack());
    ASSERT_TRUE(Tap("Canvas/Overlay/RestaurantTutorial/Hand"));
    Seconds(0.5);
    EXPECT_FALSE(Find("Canvas/Overlay/RestaurantTutorial"));
    EXPECT_FALSE(UIController::Instance()->CanBack());  // the level map's tutorials lead on
    // One tap on the hand does both: it makes restaurant 1 the current chapter and opens its level
    // list.
    EXPECT_EQ(dc->currentChapter, 1);
    EXPECT_TRUE(menu->levelSelectorController->levelSelectPanel->activeSelf());
}

TEST_F(PopupChain, WinningTheLevelBeforeTheTruckUnlocksShowsTheTruckTutorialOnce) {
    dc->GetTutorialData().push_back(202);
    for (auto& item : dc->itemsData.items)
        if (item.id == 102000) item.unlock = "1_9";  // the truck comes with level 1-9
    Finish(1, 7, 1);
    // A non-zero start value, so the 0 expected below shows that the tutorial really cleared the
    // duration.
    dc->SetIceCreamDuration(300);
    // With the unlock moved to "1_9", the win on 1-8 is the one just before the truck comes.
    Won(1, 8, 0);
    auto* menu = OpenHub(3.0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(Find("Canvas/Overlay/IceCreamTruckTutorial"));
    EXPECT_FLOAT_EQ(menu->MapContentXNow(), 980);
    EXPECT_EQ(dc->IceCreamDuration(), 0);
    EXPECT_FALSE(UIController::Instance()->CanBack());
    ASSERT_TRUE(Tap("Canvas/Overlay/IceCreamTruckTutorial/Hand"));
    Seconds(0.5);
    EXPECT_FALSE(Find("Canvas/Overlay/IceCreamTruckTutorial"));
    EXPECT_TRUE(UIController::Instance()->CanBack());
    auto& tuts = dc->GetTutorialData();
    // The truck's item id 102000 is also the id under which its tutorial is saved; a count of 1
    // rules out both a missing and a doubled entry.
    EXPECT_EQ(std::count(tuts.begin(), tuts.end(), 102000), 1);
    // The same win again: the row still ends the walk, but shows nothing.
    menu->DisplayMenuPanel();
    Frames(2);
    EXPECT_FALSE(Find("Canvas/Overlay/IceCreamTruckTutorial"));
}

TEST_F(PopupChain, AChainEnteredAgainFromAClosingOfferLeavesTheMapOpenToTaps) {
    dc->GetTutorialData().push_back(202);
    auto* menu = OpenHub(2.0);
    ASSERT_TRUE(menu);
    ASSERT_FALSE(menu->isRewarding);
    menu->DisplayMenuPanel();  // as a closing offer calls it
    Frames(2);
    EXPECT_FALSE(menu->isRewarding);
    menu->isRewarding = true;  // the reward sequence's chain: the flag falls 2 s after the detail panel
    menu->DisplayMenuPanel();
    // The two waits bracket the 2 s delay: at about 1.5 s the flag must still be up, at about 2.5
    // s it must be down.
    Seconds(1.5);
    EXPECT_TRUE(menu->isRewarding);
    Seconds(1.0);
    EXPECT_FALSE(menu->isRewarding);
}

}  // namespace
