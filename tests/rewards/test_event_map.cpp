// The event restaurants' level maps: the stage, keys, reach, rows and box for a table of progress,
// the box rewards and previews, the intro countdown, and the map's scroll positions.
#include "core/EventDataController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rewards/events/EventMapBuilder.h"
#include "rewards/events/EventMapPlan.h"
#include "rewards/events/EventRewardIntroController.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

namespace {

using jambry::EventDataController;
using jambry::EventMapPlan;

// Each test gets its own fixture, so level results written through `Won` start from fresh data.
// The tests on plans read them back from `events`, while `StageEnds`, `Rows`, `BoxReward` and
// `ScrollPos` are called with plain values and need no progress.
class EventMapTest : public coretest::DataTest {
protected:
    EventMapTest() {
        LoadFresh();
        events = services->AddComponent<EventDataController>();
        Frames(1);
        events->LoadData();
    }
    // Marks ids 1 to upTo with state 1. It only sets results and takes none back, and an upTo of 0
    // writes nothing.
    void Won(int chapter, int upTo) {
        for (int id = 1; id <= upTo; ++id) events->gameData.SetLevelState(chapter, id, 1);
    }
    // Flattens a plan's rows and box into one string, so a table row can state the whole layout:
    // rows {1, 2, 3} and {4, 5} with a box read "[1 2 3][4 5]+box".
    static std::string RowsText(const EventMapPlan::Plan& p) {
        std::string s;
        for (const auto& row : p.rows) {
            s += "[";
            // The last id is recognised by its value, which works because the ids within a row
            // differ.
            for (int id : row) s += std::to_string(id) + (id == row.back() ? "" : " ");
            s += "]";
        }
        return s + (p.box ? "+box" : "");
    }
    EventDataController* events = nullptr;
};

TEST_F(EventMapTest, StagesKeysAndBoxForAProgressTable) {
    // The table below is worked out for stage ends 5 and 10. With another configuration its
    // numbers would mean nothing, so the test stops here.
    ASSERT_EQ(events->GetLevelProgressUnlock(51), (std::vector<int>{5, 10}));
    struct Row {
        int won;       // levels 1..won won
        int opened;    // the stored box progress (-1: none)
        int visible, keys;
        const char* rows;
        int focus;
    };
    // Keys follow the levels won, while visible moves from 5 to 10 only when the stored box
    // progress reaches 0. The focus is the next level to win within the visible ones: 7 won gives
    // 8, but 5 won with the box closed stays at 5, since level 6 is not shown yet.
    const Row rows[] = {
        {0, -1, 5, 0, "[1 2 3][4 5]+box", 1},
        {3, -1, 5, 3, "[1 2 3][4 5]+box", 4},
        {5, -1, 5, 5, "[1 2 3][4 5]+box", 5},          // every key in, box still closed
        {5, 0, 10, 5, "[1 2 3][4 5 6][7 8 9][10]+box", 6},  // box opened: the next stage shows
        {7, 0, 10, 7, "[1 2 3][4 5 6][7 8 9][10]+box", 8},
        {10, 0, 10, 10, "[1 2 3][4 5 6][7 8 9][10]+box", 1},  // all won: the first level, as on the regular map
        {10, 1, 10, 10, "[1 2 3][4 5 6][7 8 9][10]", 1},  // the last box opened: no box
    };
    for (const auto& r : rows) {
        // `Won` cannot lower earlier progress, so each row begins from reset data and the rows can
        // stand in any order.
        events->ResetData();
        Won(51, r.won);
        // Box progress is set by a static call, apart from the level results, and is written for
        // closed rows too, so a -1 row cannot inherit the 0 or 1 of a row before it.
        if (r.opened >= 0) EventDataController::SetRestaurantRewarded(51, r.opened);
        else EventDataController::SetRestaurantRewarded(51, -1);
        const auto p = EventMapPlan::Make(*events, 51);
        EXPECT_EQ(p.visible, r.visible) << r.won << "/" << r.opened;
        EXPECT_EQ(p.keys, r.keys) << r.won << "/" << r.opened;
        EXPECT_EQ(RowsText(p), r.rows) << r.won << "/" << r.opened;
        EXPECT_EQ(p.focus, r.focus) << r.won << "/" << r.opened;
    }
}

TEST_F(EventMapTest, OutOfRangeStageEndsAreBoundedWithOneLine) {
    // With 10 levels, an end is kept only if it lies in 1..10 and above the one before, and 10 is
    // added when missing. So {0, -3, 5} keeps 5 and gains 10, {10, 5} loses the 5, and {3, 3, 7}
    // drops the repeat and gains 10.
    const struct {
        std::vector<int> configured;
        std::vector<int> used;
    } rows[] = {
        {{5, 10}, {5, 10}},      {{5, 10, 15}, {5, 10}},  {{0, -3, 5}, {5, 10}},
        {{10, 5}, {10}},         {{}, {10}},              {{3, 3, 7}, {3, 7, 10}},
    };
    // The capture opens before the loop because all six calls share id 77: several lists need
    // correcting, yet the count over the whole loop must be one.
    engine::Log::Capture log;
    for (const auto& r : rows) EXPECT_EQ(EventMapPlan::StageEnds(r.configured, 10, 77), r.used);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one line per restaurant";
}

TEST_F(EventMapTest, AFullLastRowGetsABoxRowOfItsOwn) {
    // Ids are split in threes with no empty row at the end, so 6 gives exactly two rows.
    EXPECT_EQ(EventMapPlan::Rows(6), (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(EventMapPlan::Rows(0).size(), 0u);
}

TEST_F(EventMapTest, BoxRewardsAndPreviews) {
    // Item ids and amounts are parallel lists: the amount at an index belongs to the id at the
    // same index.
    const auto five = EventMapPlan::BoxReward(5);
    EXPECT_EQ(five.minutes, 60);
    EXPECT_EQ(five.ruby, 0);
    EXPECT_EQ(five.itemIds, std::vector<int>{100300});
    EXPECT_EQ(five.itemAmounts, std::vector<int>{3});
    const auto ten = EventMapPlan::BoxReward(10);
    EXPECT_EQ(ten.ruby, 50);
    EXPECT_EQ(ten.minutes, 120);
    EXPECT_EQ(ten.itemIds, (std::vector<int>{100000, 110000, 120000, 100100, 100200, 100300, 101000}));
    EXPECT_EQ(ten.itemAmounts, std::vector<int>(7, 1));
    EXPECT_EQ(EventMapPlan::BoxReward(15).itemAmounts, std::vector<int>(7, 2));
    EXPECT_TRUE(EventMapPlan::BoxReward(7).Empty());
    // A preview looks ahead to the next box and adds its item amounts into one number. Progress 3
    // shows the box at 5, and progress 12 the box at 15: seven items of 2 make 14. At 15 no box
    // lies ahead.
    const auto preview = EventMapPlan::Preview(3);
    EXPECT_EQ(preview.minutes, 60);
    EXPECT_EQ(preview.itemAmounts, std::vector<int>{3});
    EXPECT_EQ(EventMapPlan::Preview(12).itemAmounts, std::vector<int>{14});
    EXPECT_TRUE(EventMapPlan::Preview(15).Empty());
}

TEST_F(EventMapTest, IntroCountdownAndScrollPositions) {
    // The first argument is the present time and the second the start. The window is 259200
    // seconds, or 72 hours, so one hour in leaves 71, and 50 seconds past the end is held at zero.
    EXPECT_EQ(jambry::EventRewardIntroController::CountdownText(10000.0 + 3600, 10000.0), "71h 0m");
    EXPECT_EQ(jambry::EventRewardIntroController::CountdownText(10000.0 + 259200 + 50, 10000.0), "0h 0m");
    EXPECT_EQ(jambry::EventRewardIntroController::CountdownText(10000.0 - 600, 10000.0), "72h 10m")
        << "a clock set back shows the window's length plus the difference, never garbage";
    // Level 1 would give 0 * 227 - 213, which is held at 0. Level 7 is in the third row, so 2 *
    // 227 - 213 = 241. Level 10 would give 3 * 227 - 213 = 468, which is cut to the limit for four
    // rows, 4 * 227 - 667 = 241.
    EXPECT_EQ(EventMapPlan::ScrollPos(1, 4), 0);
    EXPECT_EQ(EventMapPlan::ScrollPos(7, 5), 2 * 227 - 213);
    EXPECT_EQ(EventMapPlan::ScrollPos(10, 4), 4 * 227 - 667);
}

// Each shown reward card of the intro: the reward's icon in its icon, the amount under it, and the
// card's own picture kept.
TEST_F(EventMapTest, IntroCardsShowTheirRewardsIcons) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // Of the amounts passed, 20 comes back as the ruby card and 60 as the unlimited energy card in
    // minutes. The zeros must produce no card.
    auto* intro = jambry::EventRewardIntroController::Spawn(jambry::EventMapBuilder::IntroTemplate(), 51, 0, 20, 60, 0, canvas);
    ASSERT_NE(intro, nullptr);
    std::vector<std::pair<std::string, std::string>> shown;
    for (auto& e : intro->rewardElements) {
        auto* card = e.get();
        // Unused slots are skipped, so the final comparison fixes the number of shown cards as
        // well as their order.
        if (!card || !card->activeSelf()) continue;
        EXPECT_EQ(card->GetComponent<engine::Image>()->sprite, "booster_slot");
        shown.emplace_back(card->Find("Icon")->GetComponent<engine::Image>()->sprite,
                           card->Find("Amount")->GetComponent<engine::Text>()->text);
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{"ruby", "20"}, {"icon_energy_unlimited", "60 mins"}}));
}

}  // namespace
