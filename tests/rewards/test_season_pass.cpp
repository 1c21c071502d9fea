// The season pass: its run and expiry on the local clock, the points that count, the countdown
// texts, the tier and fill for point totals, the marking of reached tiers, the claims (each once,
// the gold track only after the gold pass purchase), reward names that name no item, and the
// refusal of tier tables that cannot be used.
#include "core/AudioController.h"
#include "core/EventPassDataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "rewards/LiveEventLinks.h"
#include "rewards/pass/EventPassClaims.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassReward.h"
#include "rewards/pass/EventPassSchedule.h"
#include "rewards/pass/ScrollForShopRubyController.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/DataFixture.h"
#include "tests/core/RewardPopupTap.h"

#include <gtest/gtest.h>

namespace {

using jambry::EventPassClaims;
using jambry::EventPassProgress;
using jambry::EventPassReward;
using Schedule = jambry::EventPassSchedule;
using engine::PlayerPrefs;

// Each test gets controllers on the shared services object and cleared claim state. `pass` and
// `tiers` are raw pointers to those components, so a test can edit the loaded event data or tier
// table in place and see the effect on its next call.
class SeasonPassTest : public coretest::DataTest {
protected:
    // The controllers are added before LoadFresh. The claim state is reached through static calls
    // and outlives a fixture object, so it is reset at both ends of a test.
    SeasonPassTest() {
        services->AddComponent<jambry::UIController>();
        services->AddComponent<jambry::AudioController>();
        pass = services->AddComponent<jambry::EventPassDataController>();
        tiers = services->AddComponent<jambry::ItemEventPassDataController>();
        LoadFresh();
        EventPassClaims::Reset();
    }
    // The links are global function objects, and one test installs a purchase link that captures
    // its own locals by reference. Clearing them here keeps a later test from calling into a stack
    // frame that is gone.
    ~SeasonPassTest() override {
        jambry::LiveEventLinks::Clear();
        EventPassClaims::Reset();
    }
    // The hub's reward popup, through the link the claims use.
    jambry::RewardPanelController* WithRewardPopup() {
        engine::SceneManager::Register("MainMenu", jambry::BuildMainMenuScene);
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
        auto* panel = engine::FindObjectOfType<jambry::RewardPanelController>();
        engine::Ref<jambry::RewardPanelController> ref(panel);
        // The link calls ref.get() every time it is asked for the panel, rather than handing out a
        // raw pointer captured once.
        jambry::LiveEventLinks::rewardPanel = [ref] { return ref.get(); };
        return panel;
    }
    // The thresholds are read afresh from the current table on each call, so a test that edits or
    // reloads the table must call this again.
    std::vector<int> T() const { return EventPassProgress::Thresholds(tiers->itemEventPassDataDefaults); }
    void StartRunNow() {
        PlayerPrefs::SetInt(Schedule::HAS_SHOW, 1);
        // EP_HASH holds the end of the run, not its start. Only the cast of the current time
        // rounds: 20 days is 1728000 s, or 13500 steps of 128 s, so adding it to the float
        // introduces no further error.
        PlayerPrefs::SetFloat(Schedule::EP_HASH, static_cast<float>(Schedule::NowLocal()) + Schedule::RunSeconds);
    }

    jambry::EventPassDataController* pass = nullptr;
    jambry::ItemEventPassDataController* tiers = nullptr;
};

TEST_F(SeasonPassTest, ARunEndsAfterTwentyDaysAndStaysDoneWhateverTheClockDoes) {
    StartRunNow();
    // A nonzero total makes the later check for 0 points meaningful: recording the expiry has to
    // wipe these 42.
    PlayerPrefs::SetInt(Schedule::EP_COUNT_LEVEL_PLAY, 42);
    const float end = Schedule::EndTime();
    EXPECT_TRUE(Schedule::Running(end));
    EXPECT_TRUE(Schedule::CountsWins());
    EXPECT_EQ(Schedule::Remaining(end), Schedule::RunSeconds);

    // Rounding to the nearest 128 s step moves the stored end by at most 64 s. Checking 120 s
    // before and then 120 s after the nominal end therefore lands on the right side of it in both
    // cases.
    AdvanceClock(1728000 - 120);  // float precision of the end time is 128 s at these magnitudes
    EXPECT_FALSE(Schedule::RecordExpiryIfDue());
    EXPECT_TRUE(Schedule::Running(end));
    AdvanceClock(240);
    EXPECT_FALSE(Schedule::Running(end));
    // The first call after the end returns true and does the writing: it zeroes the points and
    // sets the done flag. Calls before the end, and any after the recording, return false.
    EXPECT_TRUE(Schedule::RecordExpiryIfDue());
    EXPECT_EQ(Schedule::Points(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(Schedule::EP_DONE_EVENT), 1);
    EXPECT_FALSE(Schedule::CountsWins());

    // The clock now stands about 10 days before the start, so the stored end is in the future
    // again. Comparing times alone would revive the run; the recorded done flag has to win.
    AdvanceClock(-30 * 86400.0);  // the clock set back before the run began: still done
    EXPECT_FALSE(Schedule::Running(end));
    EXPECT_FALSE(Schedule::CountsWins());
    EXPECT_FALSE(Schedule::RecordExpiryIfDue()) << "recorded once";
}

TEST_F(SeasonPassTest, ClockSetBackShowsAtMostOneRunLeftAndWinsCountOnlyWhileOpened) {
    EXPECT_FALSE(Schedule::CountsWins()) << "not opened yet";
    StartRunNow();
    // The stored end is now 25 days ahead, and Remaining caps that at the 20 days of one run.
    AdvanceClock(-5 * 86400.0);
    EXPECT_EQ(Schedule::Remaining(Schedule::EndTime()), Schedule::RunSeconds);
    // The stored run is untouched here. Switching the event off in its data is enough to stop wins
    // from counting.
    pass->eventPassData.active = false;
    EXPECT_FALSE(Schedule::CountsWins());
    EXPECT_FALSE(Schedule::InvitationDue());
}

TEST_F(SeasonPassTest, InvitationDueOnlyInsideTheWindowAfterTheOpeningLevel) {
    // Starting from an empty struct means that only the fields set below decide the outcome.
    pass->eventPassData = {};
    pass->eventPassData.active = true;
    pass->eventPassData.level = "1_3";
    pass->eventPassData.dayStart = "2026/12/1";
    // Text after the date is tolerated, and the end day itself is excluded: the window closes at
    // 00:00 on 1 January.
    pass->eventPassData.dayEnd = "2027/1/1 junk";
    nowTicks = engine::DateTime::FromYmd(2026, 12, 15, 10, 0, 0).ticks;
    EXPECT_FALSE(Schedule::InvitationDue()) << "level 1-3 not played";
    dc->SetLevelState(1, 3, 1);
    EXPECT_TRUE(Schedule::InvitationDue());
    struct Case {
        int y, m, d, h;
        bool due;
    };
    // The hours sit on both sides of each edge: 23:00 on 30 November is too early and 00:00 on 1
    // December is in, while 23:00 on 31 December is in and 00:00 on 1 January is out.
    for (const Case c : {Case{2026, 11, 30, 23, false}, Case{2026, 12, 1, 0, true}, Case{2026, 12, 31, 23, true},
                         Case{2027, 1, 1, 0, false}}) {
        nowTicks = engine::DateTime::FromYmd(c.y, c.m, c.d, c.h, 0, 0).ticks;
        EXPECT_EQ(Schedule::InvitationDue(), c.due) << c.y << "-" << c.m << "-" << c.d;
    }
    nowTicks = engine::DateTime::FromYmd(2026, 12, 15, 10, 0, 0).ticks;
    PlayerPrefs::SetInt(Schedule::HAS_SHOW, 1);
    EXPECT_FALSE(Schedule::InvitationDue()) << "one run per installation";
}

TEST_F(SeasonPassTest, CountdownTexts) {
    // Columns are seconds left, button text, panel text. From 86400 s up, days lead; from 3600 s
    // up, hours lead; below that, both texts show minutes and seconds. The button shows two units
    // and the panel three where it can. Fractions are dropped, so 0.5 s reads as zero, and every
    // text begins with a space.
    const std::vector<std::tuple<float, std::string, std::string>> rows = {
        {86400, " 01d00h", " 01d00h00m"}, {86399, " 23h59m", " 23h59m59s"}, {3600, " 01h00m", " 01h00m00s"},
        {59, " 00m59s", " 00m59s"},      {1728000, " 20d00h", " 20d00h00m"}, {0.5f, " 00m00s", " 00m00s"}};
    for (const auto& [r, button, panel] : rows) {
        EXPECT_EQ(Schedule::ButtonCountdown(r), button) << r;
        EXPECT_EQ(Schedule::PanelCountdown(r), panel) << r;
    }
}

TEST_F(SeasonPassTest, TierAndFillForPointTotals) {
    const std::vector<int> t = {6, 15, 24};
    struct Row {
        int points, tier, now, max;
        bool all;
    };
    // `tier` counts the thresholds reached, and a total equal to a threshold reaches it. The fill
    // is measured from the last threshold: 14 points are past 6 but short of 15, giving 14 - 6 = 8
    // out of 15 - 6 = 9. Past the last threshold there is no next gap, so both numbers are 0 and
    // `all` is set.
    for (const Row r : {Row{0, 0, 0, 6, false}, Row{5, 0, 5, 6, false}, Row{6, 1, 0, 9, false},
                        Row{14, 1, 8, 9, false}, Row{15, 2, 0, 9, false}, Row{24, 3, 0, 0, true},
                        Row{9999, 3, 0, 0, true}}) {
        const auto f = EventPassProgress::At(r.points, t);
        EXPECT_EQ(f.tier, r.tier) << r.points;
        EXPECT_EQ(f.now, r.now) << r.points;
        EXPECT_EQ(f.max, r.max) << r.points;
        EXPECT_EQ(f.all, r.all) << r.points;
    }
    EXPECT_FLOAT_EQ(EventPassProgress::StripX(0), 0.0f);
    EXPECT_FLOAT_EQ(EventPassProgress::StripX(1), 0.0f);
    // The strip moves by 290.89 for each tier after the first, so tiers 0 and 1 share position 0.
    // Tier 29 would give -8144.92, which is beyond the limit of -8039.
    EXPECT_FLOAT_EQ(EventPassProgress::StripX(5), -4 * 290.89f);
    EXPECT_FLOAT_EQ(EventPassProgress::StripX(29), -8039.0f) << "290.89 x -28 lies past the end: clamped";
    EXPECT_FLOAT_EQ(EventPassProgress::StripX(30), -8039.0f);
    EXPECT_FLOAT_EQ(EventPassProgress::StripX(500), -8039.0f);
}

TEST_F(SeasonPassTest, MarkingRaisesReachedTiersAndNeverLowersAClaim) {
    const auto t = T();
    ASSERT_EQ(t.size(), 30u);
    // Status values are 0 for locked, 1 for claimable and 2 for claimed; the first argument picks
    // the gold track when true. Free tier 0 starts as claimed so that marking has something it
    // could wrongly lower.
    EventPassProgress::SetStatus(false, 0, 2);
    EventPassProgress::MarkReached(t[2], t);  // tiers 0..2 reached
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(EventPassProgress::Status(false, k), k == 0 ? 2 : (k < 3 ? 1 : 0)) << k;
        EXPECT_EQ(EventPassProgress::Status(true, k), k < 3 ? 1 : 0) << k;
    }
    // Index 30 on the gold track is one past the last tier, 29, and holds the chest's status.
    EXPECT_EQ(EventPassProgress::Status(true, 30), 0);
    EventPassProgress::MarkReached(t.back(), t);
    EXPECT_EQ(EventPassProgress::Status(false, 29), 1);
    EXPECT_EQ(EventPassProgress::Status(true, 30), 1) << "the chest once every tier is reached";
    EXPECT_TRUE(EventPassProgress::AnyClaimable(30, false));
}

TEST_F(SeasonPassTest, EachClaimGrantsOnceAndGoldNeedsTheGoldPass) {
    auto* popup = WithRewardPopup();
    ASSERT_NE(popup, nullptr);
    // Tier 1: free "Add Time" (one unit), gold "Auto Serve".
    const auto t = T();
    // Reaching tier 1 also marks tier 0, on both tracks. Tier 2 stays locked and serves for the
    // refusal further down.
    EventPassProgress::MarkReached(t[1], t);
    const int before = dc->GetItemQuantity(100200);
    int done = 0;
    // A true result means only that the popup was opened. The item, the claimed status and the
    // callback follow from the tap on its button.
    ASSERT_TRUE(EventPassClaims::ClaimReward(false, 1, [&] { ++done; }));
    EXPECT_FALSE(EventPassClaims::ClaimReward(false, 1, [&] { ++done; })) << "a double press opens one popup";
    Frames(1);
    ASSERT_TRUE(testsupport::TapTwice(testsupport::ShownClaimButton(popup)));  // the second where the button was
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dc->GetItemQuantity(100200), before + 1);
    EXPECT_EQ(EventPassProgress::Status(false, 1), 2);
    EXPECT_FALSE(EventPassClaims::ClaimReward(false, 1, {})) << "claimed is final";
    EXPECT_FALSE(EventPassClaims::ClaimReward(false, 2, {})) << "a locked tier";

    // Gold tier 1 is already marked as reached, so the missing purchase is the only thing that can
    // refuse it.
    EXPECT_FALSE(EventPassClaims::ClaimReward(true, 1, {})) << "no gold pass";
    EXPECT_FALSE(EventPassClaims::ClaimChest({}));
    bool bought = false;
    std::string asked;
    std::function<bool()> complete;
    jambry::LiveEventLinks::purchase = [&](const std::string& id, std::function<bool()> grant, std::function<void()>) {
        asked = id;
        complete = grant;
    };
    ASSERT_TRUE(EventPassClaims::BuyGoldPass([&] { bought = true; }));
    EXPECT_EQ(asked, EventPassClaims::GoldPassProduct);
    EXPECT_FALSE(EventPassClaims::GoldPassBought()) << "nothing before the store completes";
    // Running the kept callback is what records the purchase and then reports it through the
    // function given to BuyGoldPass.
    ASSERT_TRUE(complete());
    EXPECT_TRUE(bought);
    EXPECT_TRUE(EventPassClaims::GoldPassBought());
    const int autoServe = dc->GetItemQuantity(130000);
    ASSERT_TRUE(EventPassClaims::ClaimReward(true, 1, {}));
    Frames(1);
    ASSERT_TRUE(testsupport::TapClaim(popup));
    Frames(1);
    EXPECT_EQ(dc->GetItemQuantity(130000), autoServe + 1);
    EXPECT_EQ(EventPassProgress::Status(true, 1), 2);
}

TEST_F(SeasonPassTest, FirstTierGoldGrantsItsThreeBoostersWithTheirNumbers) {
    std::vector<jambry::Item> three = {{"Double Coin", 2}, {"Instant", 1}, {"Anti Over", 3}};
    // The first gold tier is the exception to the one-unit rule: each entry's number becomes its
    // amount, and ids and amounts stay in list order, index for index.
    const auto g = EventPassReward::ForFirstTierGold(three);
    EXPECT_EQ(g.itemIds, (std::vector<int>{110000, 120000, 100000}));
    EXPECT_EQ(g.itemAmounts, (std::vector<int>{2, 1, 3}));
    const auto coin = EventPassReward::ForReward({"Coin", 500});
    EXPECT_EQ(coin.gold, 500);
    EXPECT_EQ(EventPassReward::TileText({"Coin", 500}), "x500");
    const auto minutes = EventPassReward::ForReward({"Limitless Energy", 30});
    EXPECT_EQ(minutes.minutes, 30);
    EXPECT_EQ(EventPassReward::TileText({"Limitless Energy", 30}), "30m");
    const auto dbl = EventPassReward::ForReward({"Double Coin", 3});
    EXPECT_EQ(dbl.itemIds, std::vector<int>{110000});
    EXPECT_EQ(dbl.itemAmounts, std::vector<int>{1}) << "an item reward is one unit";
}

TEST_F(SeasonPassTest, RewardsThatNameNoItemAreSkippedWithALogLine) {
    engine::Log::Capture log;
    for (const char* name : {"Avatar", "Golden Spoon", ""}) {
        const auto g = EventPassReward::ForReward({name, 4});
        EXPECT_TRUE(g.Empty()) << name;
        EXPECT_EQ(EventPassReward::Sprite(name), "") << name;
    }
    EXPECT_TRUE(log.Contains("names no item"));
    // A claim of such a reward opens no popup, grants nothing and is marked claimed.
    tiers->itemEventPassDataDefaults.ItemEventPass[0].itemFree.items = {{"Golden Spoon", 5}};
    // The tier is set to claimable, so the reward's name is the only unusual thing about this
    // claim. It still returns true and ends as claimed, which keeps the tier from staying
    // claimable for good.
    EventPassProgress::SetStatus(false, 0, 1);
    const auto save = dc->gameData.itemStates;
    EXPECT_TRUE(EventPassClaims::ClaimReward(false, 0, {}));
    EXPECT_EQ(EventPassProgress::Status(false, 0), 2);
    EXPECT_EQ(dc->gameData.itemStates.size(), save.size());
}

TEST_F(SeasonPassTest, ChestDrawsFallInTheirBands) {
    // A fixed seed makes the draws repeatable. The bands are 50 to 200 for about 80% of draws,
    // then 201 to 300 and 301 to 400 for about 10% each. With 4000 draws the tolerances are some
    // six standard deviations wide.
    engine::Random::InitState(7);
    int low = 0, mid = 0, high = 0;
    for (int i = 0; i < 4000; ++i) {
        const int r = EventPassReward::ChestRubies();
        ASSERT_GE(r, 50);
        ASSERT_LE(r, 400);
        (r <= 200 ? low : r <= 300 ? mid : high)++;
    }
    EXPECT_NEAR(low / 4000.0, 0.8, 0.04);
    EXPECT_NEAR(mid / 4000.0, 0.1, 0.03);
    EXPECT_NEAR(high / 4000.0, 0.1, 0.03);
}

TEST_F(SeasonPassTest, UnusableTierTablesAreRefusedWithOneLine) {
    // Builds a table of n tiers whose thresholds are 6 + step * k. For example, (12, 9) gives 6,
    // 15 and so on up to 105, which is too few tiers, while a step of 0 gives 6 for every tier and
    // so never increases.
    auto tableOf = [](int n, int step) {
        std::string s = R"({"ItemEventPass":[)";
        for (int k = 0; k < n; ++k)
            s += (k ? "," : "") + std::string(R"({"ticketRequire":)") + std::to_string(6 + step * k) +
                 R"(,"itemFree":{"items":[{"typeReward":"Coin","number":5}]},"itemVip":{"items":[{"typeReward":"Gem","number":1}]}})";
        return s + "]}";
    };
    const struct {
        const char* what;
        std::string text;
        size_t tiers;
        int first;
    } rows[] = {
        {"missing tiers", tableOf(12, 9), 30, 6},
        {"non-increasing thresholds", tableOf(30, 0), 30, 6},
        {"good", tableOf(30, 5), 30, 6},
        {"extra tiers cut", tableOf(34, 5), 30, 6},
    };
    for (const auto& r : rows) {
        engine::Log::Capture log;
        remote["item_event_pass_data"] = r.text;
        tiers->LoadDefaultItemEventPassData();
        EXPECT_EQ(tiers->itemEventPassDataDefaults.ItemEventPass.size(), r.tiers) << r.what;
        // A false result from Validate means that it found nothing wrong with the table.
        EXPECT_FALSE(jambry::ItemEventPassDataController::Validate(tiers->itemEventPassDataDefaults)) << r.what;
    }
    remote["item_event_pass_data"] = tableOf(12, 9);
    // A new capture ties the log check to this one load.
    engine::Log::Capture log;
    tiers->LoadDefaultItemEventPassData();
    EXPECT_TRUE(log.Contains("item_event_pass_data"));
    EXPECT_EQ(tiers->itemEventPassDataDefaults.ItemEventPass[1].ticketRequire, 15) << "the built-in table";
}

}  // namespace

namespace {

TEST_F(SeasonPassTest, TheRubyShopListMakesRoomForTheGoldPassOnlyWhileItCanBeBought) {
    struct Case {
        bool active;
        int shown, bought;
        bool keeps;
    };
    // The list keeps its place only if the event is active, the pass has been opened and the gold
    // pass is not yet bought. The three later cases each break exactly one of these conditions.
    for (const Case c : {Case{true, 1, 0, true}, Case{false, 1, 0, false}, Case{true, 0, 0, false}, Case{true, 1, 1, false}}) {
        pass->eventPassData.active = c.active;
        PlayerPrefs::SetInt(Schedule::HAS_SHOW, c.shown);
        PlayerPrefs::SetInt(Schedule::EP_BUY_PACK, c.bought);
        auto* list = engine::GameObject::Create("RubyList");
        // The starting place differs from the moved one in both coordinates, so a shift to
        // (-342.8111, 0) shows in x and in y.
        engine::RectTransform::Place(list, {120, 40}, {900, 400});
        list->AddComponent<jambry::ScrollForShopRubyController>();
        // The component has to run for a frame before its effect on the position can be read.
        Frames(1);
        const auto at = list->GetComponent<engine::RectTransform>()->anchoredPosition();
        EXPECT_FLOAT_EQ(at.x, c.keeps ? 120 : -342.8111f) << c.active << c.shown << c.bought;
        EXPECT_FLOAT_EQ(at.y, c.keeps ? 40 : 0) << c.active << c.shown << c.bought;
        engine::Destroy(list);
    }
}

}  // namespace
