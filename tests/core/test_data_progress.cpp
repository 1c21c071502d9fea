// Levels, keys, restaurants, items, stations and ingredients progress.
#include "tests/core/DataFixture.h"

#include "core/IMessageHandle.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <tuple>

using namespace jambry;

namespace {

// Checks how level states turn into keys, open restaurants and the next level to play, and how
// items, stations and ingredients are stored, capped and priced. Level states drive most of it: a
// level grants its key once its state reaches the key value in its definition, and the key total
// opens restaurants. Since DataController keeps an index and totals between calls, several tests
// ask first, change the data behind its back and ask again. Tables of rows share one controller,
// so they put the old state back before each row.
class Progress : public coretest::DataTest {
protected:
    void SetUp() override { LoadFresh(); }
    // A restaurant 16 (past the built-in ones) of 15 levels in three stages.
    void AddRestaurant16() {
        RestaurantData r;
        r.id = 16;
        r.levelProgressLock = {5, 10, 15};
        r.keyRequired = 100;
        dc->restaurantDatas.push_back(r);
    }
    // Writes the states from level 1 upwards through SetLevelState, so they are capped and missing
    // records are created. Levels past the end of the list keep what they had, which is why
    // callers clear a restaurant with zeros before a shorter list.
    void SetStates(int chapter, const std::vector<int>& states) {
        for (size_t i = 0; i < states.size(); ++i) dc->SetLevelState(chapter, static_cast<int>(i) + 1, states[i]);
    }
};

// Reads the first payload value without checking for a missing payload, so it may be subscribed
// only to messages that carry an int first.
struct ProgressRecorder : IMessageHandle {
    std::vector<int> values;
    void Handle(const Message& m) override { values.push_back(std::get<int>(m.data->front())); }
};

}  // namespace

TEST_F(Progress, ReadingALevelCreatesItsRecordAndSettersCap) {
    auto before = dc->gameData.levelStates.size();
    EXPECT_EQ(dc->GetLevelState(16, 7), 0);
    // A look-up of an unknown level is not free of effects: it appends a record with state 0 to
    // the save data.
    ASSERT_EQ(dc->gameData.levelStates.size(), before + 1);
    EXPECT_EQ(dc->gameData.levelStates.back().chapterId, 16);
    // States run up to 3, so 5 is stored as 3. The same cap holds below for a record the setter
    // has to create.
    dc->SetLevelState(1, 3, 5);
    EXPECT_EQ(dc->GetLevelState(1, 3), 3);
    engine::Log::Capture log;
    dc->SetLevelState(17, 9, 7);
    EXPECT_TRUE(log.Contains("Cant find this level state. Init a new one"));
    EXPECT_EQ(dc->GetLevelState(17, 9), 3);
}

// The level states are looked up through an index of the list; whatever changes the list behind
// it, a look-up reads the first record of the level and a write changes the last one.
TEST_F(Progress, LevelLookUpsFollowEveryChangeOfTheList) {
    struct Row {
        const char* change;
        std::function<void(std::vector<LevelState>&)> apply;
        int read;  // GetLevelState(1, 2) afterwards
    };
    auto state = [](int chapter, int id, int level) {
        LevelState s(chapter, id);
        s.level = level;
        return s;
    };
    const std::vector<Row> rows{
        {"replaced by a list in another order", [&](auto& l) { l = {state(1, 3, 1), state(1, 2, 2)}; }, 2},
        {"replaced by a list of the same size", [&](auto& l) {
             auto copy = l;
             std::reverse(copy.begin(), copy.end());
             copy.front().level = 1;
             copy.back().level = 3;
             l.assign(copy.begin(), copy.end());
         }, 1},
        {"an id changed in place", [&](auto& l) {
             for (auto& s : l)
                 if (s.chapterId == 1 && s.id == 2) s.id = 99;
             for (auto& s : l)
                 if (s.chapterId == 1 && s.id == 3) {
                     s.id = 2;
                     s.level = 3;
                 }
         }, 3},
        {"truncated before the level", [&](auto& l) { l.resize(1); }, 0},
        {"a later duplicate", [&](auto& l) { l.push_back(state(1, 2, 3)); }, 1},
    };
    for (const auto& r : rows) {
        // The rows wreck the list, so each begins from a new one.
        LoadFresh();
        dc->SetLevelState(1, 2, 1);
        // This read is needed for more than its value: it makes sure the index has been used
        // before the list changes under it.
        ASSERT_EQ(dc->GetLevelState(1, 2), 1);
        r.apply(dc->gameData.levelStates);
        EXPECT_EQ(dc->GetLevelState(1, 2), r.read) << r.change;
        dc->SetLevelState(1, 2, 2);
        // Overwritten on each match, so it ends with the level of the last record of the pair, or
        // -1 if there is none.
        int last = -1;
        for (const auto& s : dc->gameData.levelStates)
            if (s.chapterId == 1 && s.id == 2) last = s.level;
        EXPECT_EQ(last, 2) << r.change << ": the last record is written";
    }
    // Any index copied along must describe the copy's list and not the list of the original, so
    // the change is made in the copy alone.
    GameData copy = dc->gameData;
    copy.levelStates.front().level = 3;
    EXPECT_EQ(copy.GetLevelState(copy.levelStates.front().chapterId, copy.levelStates.front().id), 3)
        << "a copied record reads its own list";
    EXPECT_EQ(copy.GetLevelState(40, 5000), 0) << "numbers beyond the index";
    copy.SetLevelState(40, 5000, 2);
    EXPECT_EQ(copy.GetLevelState(40, 5000), 2);
}

// The keys follow the level definitions the store holds: a definition read afresh after the cache
// was emptied counts with its new key.
TEST_F(Progress, KeysFollowTheDefinitionsOfTheStore) {
    SetStates(1, std::vector<int>(15, 3));
    EXPECT_EQ(dc->GetRestaurantKeyGranted(1), 15);
    // States stop at 3, so a key of 4 cannot be granted and the total falls from 15 to 14 once the
    // definition is read.
    remote["level_1_3"] = R"({"chapter":1,"id":3,"key":4})";  // a key no state reaches
    EXPECT_EQ(dc->GetRestaurantKeyGranted(1), 15) << "the cached definition still counts";
    levels->ClearCache();
    EXPECT_EQ(dc->GetRestaurantKeyGranted(1), 14);
    // The focus goes to the first level whose key is still missing.
    EXPECT_EQ(dc->GetFocusKeyLevel(1), 3);
    // A key equal to the state is granted: state 3 meets key 3.
    remote["level_1_3"] = R"({"chapter":1,"id":3,"key":3})";
    levels->ClearCache();
    EXPECT_EQ(dc->GetRestaurantKeyGranted(1), 15);
}

TEST_F(Progress, HighestAndNextLevelTable) {
    AddRestaurant16();
    struct Row {
        std::vector<int> states;
        int highest, next;
    };
    // In these rows the next level is the first one with the lowest state: {1, 0, 1} gives 2, and
    // {2, 2, 1, 1} gives 5, which is still at 0. When all 15 are equal it starts over at 1. The
    // highest level is the furthest one won, gaps ignored, and never below 1.
    std::vector<Row> rows{
        {{}, 1, 1},
        {{1, 1, 1}, 3, 4},
        {std::vector<int>(15, 1), 15, 1},
        {std::vector<int>(15, 3), 15, 1},
        {{2, 2, 1, 1}, 4, 5},
        {{1, 0, 1}, 3, 2},
    };
    for (const auto& r : rows) {
        // The rows are shorter than the restaurant, so without this the states of the previous row
        // would show through.
        SetStates(16, std::vector<int>(15, 0));
        SetStates(16, r.states);
        EXPECT_EQ(dc->GetHighestLevel(16), r.highest) << ::testing::PrintToString(r.states);
        EXPECT_EQ(dc->GetNextLevel(16), r.next) << ::testing::PrintToString(r.states);
    }
    EXPECT_EQ(dc->GetTotalLevelsPerRestaurant(77), 10) << "an unconfigured restaurant reads as 10 levels";
    EXPECT_FALSE(dc->GetGamePlayScene(77));
    EXPECT_EQ(dc->GetGamePlayScene(2).value_or(""), "Restaurant2");
}

TEST_F(Progress, FocusKeyLevelTable) {
    // Built-in levels of restaurant 1 grant their key at state 1, level 1-6 at state 2.
    struct Row {
        std::vector<int> states;
        int focus;
    };
    // With all levels at state 1 only level 6 lacks its key, so it gets the focus. With 14 levels
    // at state 2, level 15 is the one left.
    std::vector<Row> rows{{{}, 1}, {{1, 1, 0, 1}, 3}, {std::vector<int>(15, 1), 6}, {std::vector<int>(14, 2), 15}};
    for (const auto& r : rows) {
        SetStates(1, std::vector<int>(15, 0));
        SetStates(1, r.states);
        EXPECT_EQ(dc->GetFocusKeyLevel(1), r.focus) << ::testing::PrintToString(r.states);
    }
    SetStates(1, std::vector<int>(15, 2));
    dc->SetLevelState(1, 1, 3);
    // Level 1 is at 3 and the others at 2, so the next level is 2, the first of the lowest ones.
    EXPECT_EQ(dc->GetFocusKeyLevel(1), 2) << "all keys granted: the next level";
    EXPECT_EQ(dc->GetRestaurantKeyGranted(1), 15);
}

TEST_F(Progress, LevelCountChangeTable) {
    struct Row {
        int chapter, id, global;
    };
    // Turns a restaurant and level into a running number. (2, 1) is 16 because 15 levels come
    // before it, and (3, 5) is 50 because 45 do. Restaurant numbers below 1 add nothing, and 19
    // lies past the table and gives 0.
    std::vector<Row> rows{{1, 7, 7}, {2, 1, 16}, {3, 5, 50}, {18, 1, 576}, {19, 1, 0}, {0, 4, 4}, {-3, 2, 2}, {13, 4, 409}};
    for (const auto& r : rows) EXPECT_EQ(DataController::LevelCountChange(r.chapter, r.id), r.global) << r.chapter << "-" << r.id;
}

TEST_F(Progress, KeysOpenRestaurantsAndMaxPassedLevel) {
    EXPECT_TRUE(dc->IsRestaurantUnlocked(1));
    EXPECT_FALSE(dc->IsRestaurantUnlocked(2));
    EXPECT_FALSE(dc->IsRestaurantUnlocked(77)) << "not configured";
    SetStates(1, {1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(dc->GetMaxPassedLevelToInt(), 7);
    // Fourteen wins give only 13 keys, since level 6 is among them and asks for a second win.
    SetStates(1, std::vector<int>(14, 1));
    EXPECT_FALSE(dc->IsRestaurantUnlocked(2));
    dc->SetLevelState(1, 15, 1);
    EXPECT_EQ(dc->GetTotalKeyGranted(), 14) << "level 1-6 grants its key at its second win";
    EXPECT_FALSE(dc->IsRestaurantUnlocked(2));
    dc->SetLevelState(1, 6, 2);
    EXPECT_EQ(dc->GetTotalKeyGranted(), 15);
    EXPECT_TRUE(dc->IsRestaurantUnlocked(2)) << "the 15th key opens restaurant 2";
    // Nothing has been won in restaurant 2, so the number stays at the 15 levels of restaurant 1.
    EXPECT_EQ(dc->GetMaxPassedLevelToInt(), 15) << "restaurant 2 just opened";
    dc->SetLevelState(2, 1, 1);
    dc->SetLevelState(2, 2, 1);
    // The 15 levels of restaurant 1 plus two wins in restaurant 2.
    EXPECT_EQ(dc->GetMaxPassedLevelToInt(), 17);
}

// The key total, the open restaurants and the highest passed level are kept between changes of
// progress. Each row asks them, changes progress through one of the ways the game does, and asks
// again: the second answers must be the new ones.
TEST_F(Progress, EveryChangeOfProgressReachesTheNextQuery) {
    auto finishRestaurant1 = [&] {
        SetStates(1, std::vector<int>(15, 1));
        dc->SetLevelState(1, 6, 2);  // level 1-6 grants its key at its second win
    };
    // Works on a copy, so the live data stays untouched until a row loads or restores the record.
    // State 2 is enough for all 15 keys, level 6 included.
    auto finishedRecord = [&] {
        GameData record = dc->gameData;
        for (auto& s : record.levelStates)
            if (s.chapterId == 1) s.SetLevel(2);
        return record;
    };
    struct Row {
        const char* change;
        std::function<void()> before, apply;
        int keys;
        bool secondOpen;
        int maxPassed;
    };
    // What a test user with no wins reads: level 1 of the last restaurant that counts.
    const int testUserMax = DataController::LevelCountChange(DataController::RestaurantsForMaxPassedLevel, 1);
    const std::vector<Row> rows{
        {"a win, through the level state setter", [] {}, finishRestaurant1, 15, true, 15},
        {"states written in the list in place", [] {}, [&] {
             // Goes past the setter on purpose: totals that were refreshed only there would still
             // give the old answers.
             for (auto& s : dc->gameData.levelStates)
                 if (s.chapterId == 1) s.level = 2;
         }, 15, true, 15},
        {"a save read from the disk", [] {}, [&] {
             // Inside a lambda a failed ASSERT leaves just the lambda; the test itself runs on to
             // the comparisons.
             ASSERT_TRUE(engine::Files::WriteAtomic(SavePath().string(), DataController::EncodeSave(finishedRecord())));
             ASSERT_EQ(dc->LoadLocalData(), SaveFileStatus::Loaded);
         }, 15, true, 15},
        {"a restored cloud save", [] {}, [&] { dc->SaveData(finishedRecord()); }, 15, true, 15},
        {"a reset", finishRestaurant1, [&] { dc->ResetData(); }, 0, false, 1},
        {"a level of restaurant 13 won as a test user",
         [&] { dc->deviceIdData.deviceId = {deviceId}; },
         [&] { dc->SetLevelState(DataController::RestaurantsForMaxPassedLevel, 2, 1); },
         DataController::TestUserKeys, true, testUserMax + 1},
        {"the user id became a listed test id",
         [&] {
             remote["deviceid_data"] = R"({"deviceId":["tester-1"]})";
             dc->LoadDeviceIdData();
         },
         [&] { dc->SaveUserID("tester-1"); }, DataController::TestUserKeys, true, testUserMax},
        {"a restaurant's key need changed", [] {}, [&] { dc->restaurantDatas[1].keyRequired = 0; }, 0, true, 15},
        {"a level's key read afresh", finishRestaurant1, [&] {
             remote["level_1_3"] = R"({"chapter":1,"id":3,"key":4})";  // a key no state reaches
             levels->ClearCache();
         }, 14, false, 15},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.change);
        remote.clear();
        // An earlier row may have left a save. With it gone, LoadLocalData has to report Missing
        // and begin a new player.
        std::filesystem::remove(SavePath());
        levels->ClearCache();
        ASSERT_EQ(dc->LoadLocalData(), SaveFileStatus::Missing);
        r.before();
        // The first round of questions fills whatever is kept between calls; without it a stale
        // answer could not show up in the second round.
        const std::tuple was{dc->GetTotalKeyGranted(), dc->IsRestaurantUnlocked(2), dc->GetMaxPassedLevelToInt()};
        r.apply();
        const std::tuple now{dc->GetTotalKeyGranted(), dc->IsRestaurantUnlocked(2), dc->GetMaxPassedLevelToInt()};
        EXPECT_EQ(now, std::tuple(r.keys, r.secondOpen, r.maxPassed));
        // Guards the table itself: a row whose answers stay the same would pass even if old totals
        // were returned.
        EXPECT_NE(now, was) << "the row changes nothing the queries answer";
    }
}

TEST_F(Progress, MaxPassedLevelStopsAtRestaurant13) {
    dc->deviceIdData.deviceId = {deviceId};  // every restaurant open
    dc->SetLevelState(13, 4, 1);
    // This is 409, the 405 levels before restaurant 13 plus 4, even though later restaurants are
    // open as well.
    EXPECT_EQ(dc->GetMaxPassedLevelToInt(), DataController::LevelCountChange(13, 4));
}

TEST_F(Progress, RestaurantRewards) {
    dc->SetRestaurantRewarded(3);
    // Restaurant n is kept at index n - 1, and the list grows with zeros up to it, so rewarding 3
    // gives {0, 0, 1}.
    EXPECT_EQ(dc->gameData.restaurantRewardRecords, (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
    EXPECT_FALSE(dc->HasRestaurantRewarded(2));
    EXPECT_TRUE(dc->HasRestaurantRewarded(3));
    EXPECT_FALSE(dc->HasRestaurantRewarded(5));
    engine::PlayerPrefs::SetInt("res_reward5", 1);
    EXPECT_TRUE(dc->HasRestaurantRewarded(5)) << "an older version's mark is adopted";
    // The query writes: finding the old mark extends the list to five places and stores the reward
    // there.
    EXPECT_EQ(dc->gameData.restaurantRewardRecords, (std::vector<int>{0, 0, 1, 0, 1}));
    // Restaurant 0 would fall on index -1, so it must be turned away before the list is read.
    EXPECT_FALSE(dc->HasRestaurantRewarded(0));
}

TEST_F(Progress, ItemsStockAndFreeClaims) {
    ProgressRecorder rec;
    bus->AddSubcriber(CookingMessageType::OnUseItem, &rec);
    dc->AddItem(110000, 2);
    dc->UseItem(110000, 5);
    // Using 5 of 2 empties the stock and does not go negative.
    EXPECT_EQ(dc->GetItemQuantity(110000), 0);
    // The message names the item used, not the amount, and is sent once for the whole call.
    EXPECT_EQ(rec.values, (std::vector<int>{110000}));
    dc->AddItem(424242, 3);
    EXPECT_EQ(dc->GetItemQuantity(424242), 3);
    // This id counts as claimed from the start, so nothing free is offered for it.
    EXPECT_TRUE(dc->HasClaimFree(999));
    EXPECT_FALSE(dc->HasClaimFree(100100));
    dc->ClaimFree(100100);
    EXPECT_TRUE(dc->HasClaimFree(100100));
    EXPECT_EQ(dc->GetAllItemIds().size(), dc->itemsData.items.size());
    EXPECT_EQ(dc->GetItemCost(5), -1);
    EXPECT_EQ(dc->GetItemName(5), "");
    bus->RemoveSubcriber(CookingMessageType::OnUseItem, &rec);
}

TEST_F(Progress, StationAndIngredientLevelsCapIncludingNewRecords) {
    engine::Log::Capture log;
    dc->SetMachineLevel(101, 5);
    EXPECT_EQ(dc->GetMachineLevel(101), 3);
    dc->SetMachineLevel(9999, 5);
    EXPECT_TRUE(log.Contains("Cant find this machine, init a new one"));
    EXPECT_EQ(dc->GetMachineLevel(9999), 3) << "appended records are capped too";
    dc->SetIngredientLevel(5, 5);
    EXPECT_EQ(dc->GetIngredientLevel(5), 3);
    dc->SetIngredientLevel(8888, 9);
    EXPECT_TRUE(log.Contains("Cant find this ingredient. init a new one"));
    EXPECT_EQ(dc->GetIngredientLevel(8888), 3);
    EXPECT_EQ(dc->GetIngredientLevel(12345), 1) << "an unknown id reads as level 1";

    engine::PlayerPrefs::SetInt("IsTrialMachine101", 1);
    // The cap of 3 applies to the stored level only, so a trial on a station at the top shows 3 +
    // 1 = 4. Ending the trial brings back 3 with no change to the record.
    EXPECT_EQ(dc->GetMachineLevel(101), 4) << "a running trial shows one level more";
    dc->ClearTrialData();
    EXPECT_EQ(dc->GetMachineLevel(101), 3);

    dc->SetMachineLevelTrail(102, 7);
    EXPECT_EQ(dc->GetMachineLevelTrail(102), 3);
    // Only 102 was set on trial, so the level read for 101 comes from the saved list.
    EXPECT_EQ(dc->GetMachineLevelTrail(101), 3) << "the trial array copies the saved levels";
    dc->SetIngredientLevelTrail(4444, 2);
    // An ingredient the trial list does not hold gets a new record there.
    EXPECT_EQ(dc->GetIngredientLevelTrail(4444), 2);
}

TEST_F(Progress, AvailabilityAtALevelAndTheFirstUnlockRecord) {
    dc->currentChapter = 2;
    SetStates(2, {1, 1, 1, 1});
    EXPECT_TRUE(dc->IsMachineUnlocked(201, 1));
    // Four wins make the highest level 4, and being asked about level 5 is not enough for this
    // station, though level 10 is.
    EXPECT_FALSE(dc->IsMachineUnlocked(204, 5)) << "h is 4 during the first pass";
    EXPECT_TRUE(dc->IsMachineUnlocked(204, 10));
    EXPECT_FALSE(dc->IsMachineUnlocked(12345, 30));

    // Empties the list of recorded unlocks, so the check below sees only what the two queries add.
    dc->gameData.dataUpgrade.ResetData();
    EXPECT_TRUE(dc->IsIngredientUnlocked(7, 3));
    // The query has a side effect: the first time an ingredient is found unlocked its id is
    // recorded, and asking again must not add it twice.
    EXPECT_TRUE(dc->IsIngredientUnlocked(7, 3));
    EXPECT_EQ(dc->gameData.dataUpgrade.listUpgrade, (std::vector<int>{7})) << "recorded once";
    EXPECT_FALSE(dc->IsIngredientUnlocked(2300, 4));

    // All 30 levels won make h 31, so the station is open even when asked about level 1.
    SetStates(2, std::vector<int>(30, 1));
    EXPECT_TRUE(dc->IsMachineUnlocked(205, 1)) << "played through: h is the level count + 1";
}

TEST_F(Progress, ValuesCostsAndWorkTimesOfTheCurrentRestaurant) {
    dc->currentChapter = 2;
    EXPECT_EQ(dc->GetMachineCount(201), 1);
    EXPECT_EQ(dc->GetNextLevelMachineCount(201), 2);
    EXPECT_EQ(dc->GetMachineUpgradeCost(201), 600);
    EXPECT_FLOAT_EQ(dc->GetMachineWorkTime(201, false), 5.0f);
    // At the top level there is nothing further: the next count and the next work time equal the
    // current ones, and the price becomes a very large fixed number.
    dc->SetMachineLevel(201, 3);
    EXPECT_EQ(dc->GetMachineCount(201), 3);
    EXPECT_EQ(dc->GetNextLevelMachineCount(201), 3);
    EXPECT_EQ(dc->GetMachineUpgradeCost(201), 10000000);
    EXPECT_FLOAT_EQ(dc->GetMachineNextLevelWorkTime(201), 4.0f);
    dc->SetIngredientLevel(6, 3);
    EXPECT_EQ(dc->GetIngredientUpgradeCost(6), 1000000);

    dc->gameData.playerTier = -1;
    // The player tier scales the time: 4.0 * 0.7 = 2.8 at tier -1 and 4.0 * 1.15 = 4.6 at tier 1.
    // Passing true leaves the tier out and gives the plain 4.0.
    EXPECT_FLOAT_EQ(dc->GetMachineWorkTime(201, false), 4.0f * 0.7f);
    EXPECT_FLOAT_EQ(dc->GetMachineWorkTime(201, true), 4.0f);
    dc->gameData.playerTier = 1;
    EXPECT_FLOAT_EQ(dc->GetMachineWorkTime(201, false), 4.0f * 1.15f);

    // Bun 6 + patty 21 at level 3.
    dc->gameData.playerTier = 0;
    // The parts are simply added, 6 + 21 = 27. At tier -1 the same dish brings 40, so the tier
    // changes income as well as speed.
    EXPECT_EQ(dc->GetFoodValue({2100, 6}), 27);
    dc->gameData.playerTier = -1;
    EXPECT_EQ(dc->GetFoodValue({2100, 6}), 40);
    dc->currentChapter = 1;
    EXPECT_EQ(dc->GetFoodValue({2100, 6}), 0) << "not ingredients of restaurant 1";

    // Written straight into the record, so no change message goes out; the recommendations compare
    // prices with this amount.
    dc->gameData.gold = 300;
    EXPECT_EQ(dc->GetAllUpgradeableMachines(), (std::vector<int>{110, 100}));  // the coffee machine costs 350
    EXPECT_EQ(dc->GetRecommendUpgradeId(), 110);
    dc->SetMachineLevel(110, 2);
    // The general recommendation weighs stations and ingredients together, so once 110 has been
    // raised it passes to an ingredient, while the query for stations alone names 100.
    EXPECT_EQ(dc->GetRecommendUpgradeId(), 1100);
    EXPECT_EQ(dc->GetRecommendMachineUpgradeId(), 100);
    EXPECT_EQ(dc->GetRecommendIngredientUpgradeId(), 1100);
}
