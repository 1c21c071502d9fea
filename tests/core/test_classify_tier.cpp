// The player class, the paying-type label and the difficulty tier window.
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

class Classify : public coretest::DataTest {
protected:
    void SetUp() override {
        // The player's data is loaded before the class rules, so a test starts with both in place.
        LoadFresh();
        classify->LoadData();
    }
    void GrantKeys(int n) {
        // One key per level: the first 15 go to restaurant 1 and the rest to restaurant 2, counted
        // from level 1 again. GrantKeys(20) fills levels 1 to 15 of the first and 1 to 5 of the
        // second.
        for (int i = 1; i <= n && i <= 15; ++i) dc->SetLevelState(1, i, 1);
        for (int i = 16; i <= n; ++i) dc->SetLevelState(2, i - 15, 1);
    }
};

}  // namespace

TEST_F(Classify, ClassAndLabelTable) {
    struct Row {
        float iap;
        int keys;
        int cls;
        const char* label;
    };
    // With nothing bought the keys decide: 10, 20 and 40 give f1, f2 and f3. A purchase value must
    // exceed a step to get its label, so exactly 10 is still i3, while 12 gives i10 in the next
    // test. The value -3 lands in the lowest class despite 40 keys.
    std::vector<Row> rows{{5.99f, 0, 4, "i3"}, {3.0f, 0, 3, "i1"},    {0, 20, 1, "f2"},   {0, 40, 2, "f3"},
                          {0, 10, 0, "f1"},    {350, 0, 4, "i300"},   {150, 0, 4, "i50"}, {25.5f, 0, 4, "i25"},
                          {10, 0, 4, "i3"},    {-3, 40, 0, "f1"}};
    for (const auto& r : rows) {
        // Keys from the previous row would otherwise add to this one.
        dc->gameData.levelStates.clear();
        GrantKeys(r.keys);
        dc->SetUserIapValue(r.iap);
        EXPECT_EQ(classify->GetPlayerClassifyLevel(), r.cls) << r.iap << "/" << r.keys;
        classify->UpdatePlayerClassifyLevel();
        EXPECT_EQ(dc->PayingType(), r.label) << r.iap << "/" << r.keys;
    }
}

TEST_F(Classify, UnknownPurchaseValueIsTakenFromTheOlderPreference) {
    GrantKeys(20);
    // -1 marks the value as unknown. With no user_iap_value stored it becomes 0, and the 20 keys
    // then decide the class.
    dc->SetUserIapValue(-1);
    classify->UpdatePlayerClassifyLevel();
    EXPECT_EQ(dc->UserIapValue(), 0.0f);
    EXPECT_EQ(classify->GetPlayerClassifyLevel(), 1);
    EXPECT_EQ(dc->PayingType(), "f2");
    dc->SetUserIapValue(-1);
    engine::PlayerPrefs::SetFloat("user_iap_value", 12.0f);
    classify->UpdatePlayerClassifyLevel();
    EXPECT_EQ(dc->PayingType(), "i10");
}

TEST_F(Classify, AdRulesOfTheClass) {
    // A value of 10 is class 4 in the table above, so these are that class's rules.
    dc->SetUserIapValue(10);
    EXPECT_EQ(classify->GetAdsFullCondition().TimeCheck, 600);
    EXPECT_EQ(classify->GetAdsSettings().adsSettings.front().adsName, "no_interstitial");
    classify->playerClassifyData.adsFullConditions.clear();
    EXPECT_EQ(classify->GetAdsFullCondition().TimeCheck, 0) << "missing rules read as empty";
}

TEST_F(Classify, TierWindowTable) {
    // Results: W won, w won with a booster, L lost, l lost with a booster.
    struct Row {
        const char* results;
        int startTier;
        int tier;
        std::vector<int> window;
    };
    // A win is recorded as 5 and a loss as 0, plus 1 with a booster; -1 is an empty place and the
    // newest result stands last. From tier 0 the drop takes four plain or three boosted losses in
    // a row, and the mixed LlLl does not count; from tier 1 three losses suffice. A drop restarts
    // the window with the last loss: LLLL ends as one 0 after four empty places.
    std::vector<Row> rows{
        {"WWWWW", 0, 1, {5, 5, 5, 5, 5}},
        {"WWWW", 0, 0, {-1, 5, 5, 5, 5}},
        {"LLLL", 0, -1, {-1, -1, -1, -1, 0}},
        {"LLLLW", 0, 0, {-1, -1, -1, 0, 5}},
        {"lll", 0, -1, {-1, -1, -1, -1, 1}},
        {"lll", 1, 0, {-1, -1, -1, -1, 1}},
        {"LLL", 1, 0, {-1, -1, -1, -1, 0}},
        {"LL", 1, 1, {-1, -1, -1, 0, 0}},
        {"wWwWw", -1, 1, {6, 5, 6, 5, 6}},
        {"LlLl", 0, 0, {-1, 0, 1, 0, 1}},
    };
    for (const auto& r : rows) {
        // Window and tier carry over from one result to the next, so both are set anew for each
        // row.
        dc->gameData.gameResultRecords = {-1, -1, -1, -1, -1};
        dc->gameData.playerTier = r.startTier;
        for (const char* c = r.results; *c; ++c) {
            bool win = *c == 'W' || *c == 'w';
            bool item = *c == 'w' || *c == 'l';
            dc->currentChapter = 2;
            classify->SaveGameResult(win, item);
        }
        EXPECT_EQ(dc->gameData.playerTier, r.tier) << r.results << " from " << r.startTier;
        EXPECT_EQ(dc->gameData.gameResultRecords, r.window) << r.results << " from " << r.startTier;
    }
}

TEST_F(Classify, RestaurantOneRecordsNothingAndReadsTierZero) {
    dc->gameData.playerTier = 1;
    dc->currentChapter = 1;
    classify->SaveGameResult(false, false);
    EXPECT_EQ(dc->gameData.gameResultRecords, (std::vector<int>{-1, -1, -1, -1, -1}));
    // The stored tier of 1 is kept but reads as 0 in restaurant 1; it shows again once the chapter
    // is 2. The loss still counts in loseCount.
    EXPECT_EQ(PlayerClassifyController::GetPlayerTier(), 0);
    EXPECT_EQ(classify->loseCount, 1);
    dc->currentChapter = 2;
    EXPECT_EQ(PlayerClassifyController::GetPlayerTier(), 1);
    // Two entries are not a full window of five, so they are thrown away: the result is a lone 5,
    // not 0, 5, 5.
    dc->gameData.gameResultRecords = {0, 5};
    classify->SaveGameResult(true, false);
    EXPECT_EQ(dc->gameData.gameResultRecords, (std::vector<int>{-1, -1, -1, -1, 5})) << "a short window restarts";
}

TEST_F(Classify, StatelessTierReading) {
    struct Row {
        std::vector<int> window;
        int tier;
    };
    // Here the window alone gives the tier. An empty one reads 0, five wins read 1, and 5, 1, 1, 1
    // reads -1 for its three boosted losses at the end.
    std::vector<Row> rows{{{}, 0}, {{5, 6, 5, 5, 6}, 1}, {{5, 1, 1, 1}, -1}, {{0, 0, 0, 0}, -1}, {{-1, 0, 0, 0}, 0}};
    for (const auto& r : rows) {
        dc->gameData.gameResultRecords = r.window;
        EXPECT_EQ(dc->gameData.GetPlayerTier(), r.tier) << ::testing::PrintToString(r.window);
    }
}

TEST_F(Classify, DuplicateDestroysItsOwnObject) {
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<PlayerClassifyController>();
    // The duplicate is removed by the end of a frame, together with the object it was added to.
    Frames(1);
    EXPECT_EQ(PlayerClassifyController::Instance.get(), classify);
    EXPECT_EQ(engine::GameObject::FindByName("Other"), nullptr);
}
