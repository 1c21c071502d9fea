// Configuration records: lookups, per-level reads, unlock rules, bad texts and the app version.
#include "tests/core/DataFixture.h"

#include "core/EventPassDataController.h"
#include "core/ItemEventPassDataController.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

// Checks how configuration records answer for a given player state and how remote texts override
// the built-in ones. SetUp loads fresh data before every test; a test then either swaps in the
// restaurant from Small() or writes a text into remote and calls the matching load again. Small()
// has id 9, so tests that read through the current restaurant also set currentChapter to 9.
// Machine and ingredient levels are set on the data controller, and the records look them up by id
// when they are read.
class Config : public coretest::DataTest {
protected:
    void SetUp() override { LoadFresh(); }
    RestaurantData Small() {
        RestaurantData r;
        r.id = 9;
        r.levelProgressLock = {10};
        // machineCounts is left at its default, which the tests below read as 1, 2 and 3 for the
        // three levels.
        MachineData m;
        m.id = 101;
        m.workTimes = {3, 2, 1};
        m.upgradePrices = {0, 10, 20};
        m.rewardExps = {0, 5, 6};
        IngredientData i;
        i.id = 201;
        i.golds = {10, 15, 20};
        i.upgradePrices = {0, 30, 40};
        r.machines = {m};
        r.ingredients = {i};
        // Each step is an id and the level it should reach, in the order in which upgrades are
        // recommended.
        r.shopUpgradeProgress = "101_2-201_2-101_3";
        return r;
    }
};

}  // namespace

TEST_F(Config, PerLevelReadsFollowTheCurrentLevel) {
    dc->restaurantDatas = {Small()};
    dc->currentChapter = 9;
    const MachineData& m = dc->CurrentRestaurant()->machines[0];
    EXPECT_EQ(m.MachineCount(), 1);
    EXPECT_EQ(m.NextLevelMachineCount(), 2);
    // No level has been set yet, so 101 counts as level 1 and the price is upgradePrices[1], 10;
    // level - 1 would give 0.
    EXPECT_EQ(m.UpgradePrice(), 10) << "indexed by the level, not level - 1";
    dc->SetMachineLevel(101, 3);
    EXPECT_EQ(m.MachineCount(), 3);
    EXPECT_EQ(m.NextLevelMachineCount(), 3);
    // At level 3 the index falls past the three prices, and this huge number comes back in place
    // of one.
    EXPECT_EQ(m.UpgradePrice(), 10000000);
    EXPECT_FLOAT_EQ(m.WorkTime(), 1.0f);
    // The trial flag is kept per machine, with the id at the end of the key. It lifts the level
    // from 3 to 4, whose index 3 is held to the last entry.
    engine::PlayerPrefs::SetInt("IsTrialMachine101", 1);
    EXPECT_FLOAT_EQ(m.WorkTime(), 1.0f) << "trial level 4 reads the last entry";
    EXPECT_EQ(m.RewardExp(), 6);
}

TEST_F(Config, ShortAndEmptyArraysAreReadSafely) {
    RestaurantData r = Small();
    r.machines[0].machineCounts.clear();
    r.machines[0].workTimes = {2.5f};
    r.ingredients[0].golds.clear();
    dc->restaurantDatas = {r};
    dc->currentChapter = 9;
    dc->SetMachineLevel(101, 2);
    engine::Log::Capture log;
    EXPECT_EQ(dc->GetMachineCount(101), 0);
    EXPECT_TRUE(log.Contains("machineCounts of 101 is empty"));
    // Level 2 asks for the second entry, but there is only one, so the last one present serves.
    EXPECT_FLOAT_EQ(dc->GetMachineWorkTime(101, true), 2.5f);
    EXPECT_EQ(dc->GetIngredientValue(201), 0);
    EXPECT_TRUE(log.Contains("golds of 201 is empty"));
}

TEST_F(Config, RecommendedUpgrade) {
    dc->restaurantDatas = {Small()};
    dc->currentChapter = 9;
    // Walks "101_2-201_2-101_3": the first step is met, while 201 is still at level 1, so 201 is
    // next. The machine-only question passes over that step and stops at 101_3.
    dc->SetMachineLevel(101, 2);
    dc->SetIngredientLevel(201, 1);
    EXPECT_EQ(dc->GetRecommendUpgradeId(), 201);
    EXPECT_EQ(dc->GetRecommendMachineUpgradeId(), 101);
    // Every step is now met, which gives -1, the same answer as a restaurant with no steps at all.
    dc->SetMachineLevel(101, 3);
    dc->SetIngredientLevel(201, 3);
    EXPECT_EQ(dc->GetRecommendUpgradeId(), -1);
    RestaurantData empty;
    EXPECT_EQ(empty.GetRecommendUpgradeId(), -1);
}

TEST_F(Config, ItemUnlockRule) {
    ItemData item;
    item.unlock = "3_1";
    EXPECT_TRUE(item.IsUnlock()) << "level 1 of any chapter";
    item.unlock = "2_5";
    EXPECT_FALSE(item.IsUnlock());
    // The rule looks at the level before the one named: "2_5" opens once 2-4 has a state.
    dc->SetLevelState(2, 4, 1);
    EXPECT_TRUE(item.IsUnlock());
    item.unlock = "garbage";
    EXPECT_FALSE(item.IsUnlock());
    EXPECT_FALSE(item.IsAppear()) << "an empty appear is never shown";
    item.unlock = "2_5";
    EXPECT_EQ(item.GetUnlockCondition(), (std::pair<int, int>{2, 5}));
    EXPECT_EQ(item.GetUnlockLevelName(), "5");
    EXPECT_EQ(item.GetItemUnlockMessage(), "Unlocks at level 5 of Burger Joint");
    EXPECT_EQ(dc->itemsData.GetUnlockChapter(4), 0);
    EXPECT_FALSE(dc->itemsData.GetItemUnlockLevel(4));
}

TEST_F(Config, RandomItemIsAnUnlockedOne) {
    EXPECT_EQ(dc->GetRandomItemId(), 0) << "a new player has no booster yet";
    dc->SetLevelState(1, 2, 1);  // the continues open at 1-3
    // The pick is random, so one draw could miss a locked item by luck; fifty make that unlikely.
    for (int i = 0; i < 50; ++i) {
        int id = dc->GetRandomItemId();
        EXPECT_TRUE(dc->IsItemUnlocked(id)) << id;
    }
    ItemsData none;
    EXPECT_EQ(none.GetRandomItemId(), 0);
}

TEST_F(Config, ExtraJobsFreeBoostsAndSwitches) {
    EXPECT_EQ(dc->ExtraJobData.GetExtraJobId(1), 8);
    EXPECT_EQ(dc->ExtraJobData.GetExtraJobId(7), 100);
    EXPECT_TRUE(dc->ExtraJobData.IsExtraJob(2, 12));
    EXPECT_TRUE(dc->freeBoostLevelData.IsFreeBoostLevel(1, 10));
    EXPECT_EQ(dc->eventConfigData.eventConfig.size(), 2u);
    EXPECT_FALSE(dc->adsRewardData.AdsReward.empty());
    // Keys absent from the text keep the struct's defaults, which is where the start time and the
    // level come from.
    EventSetting s;
    EXPECT_TRUE(engine::FromJsonText("{\"eventPack\":false}", s));
    EXPECT_EQ(s.timeStart, "8/2/2023");
    EXPECT_EQ(s.level, 4);
}

TEST_F(Config, RemoteValueWinsAndBadRemoteValueFallsBackWithOneError) {
    remote["version_data"] = R"({"androidVersion":"2.0.0"})";
    dc->LoadVersiondata();
    EXPECT_EQ(dc->version.androidVersion, "2.0.0");

    // The text breaks off after the colon and cannot be parsed. The version must return to the
    // built-in one and not stay at the 2.0.0 loaded just before.
    remote["version_data"] = R"({"androidVersion":)";
    engine::Log::Capture log;
    dc->LoadVersiondata();
    EXPECT_EQ(dc->version.androidVersion, "0.1.0") << "the built-in text serves";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("version_data"));

    // Cleared so that the count of one below covers this load alone.
    log.Clear();
    // Valid JSON, but with one threshold where two are expected. The whole record falls back, not
    // just the bad key.
    remote["player_classify_data"] = R"({"keyThresholds":[3]})";
    classify->LoadData();
    EXPECT_EQ(classify->playerClassifyData.keyThresholds, (std::vector<int>{15, 35}));
    EXPECT_EQ(classify->playerClassifyData.adsSettingsCollection.size(), 5u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("player_classify_data"));

    log.Clear();
    // Unlike the cases above, a key of the wrong type does not bring back the built-in text: the
    // list ends up empty, not with its two built-in events.
    remote["event_config"] = R"({"eventConfig":"wrong"})";
    dc->LoadEventConfigData();
    EXPECT_TRUE(log.Contains("eventConfig")) << "a wrong-typed key is named";
    EXPECT_TRUE(dc->eventConfigData.eventConfig.empty()) << "and keeps its default";
}

TEST_F(Config, SeasonPassRecords) {
    auto* obj = engine::GameObject::Create("Pass");
    auto* pass = obj->AddComponent<EventPassDataController>();
    auto* steps = obj->AddComponent<ItemEventPassDataController>();
    // Before the remote text is loaded the pass opens at 2-5; afterwards "3_7" is split into the
    // pair 3 and 7.
    EXPECT_EQ(pass->GetLevelOpenEvent(), (std::pair<int, int>{2, 5}));
    remote["event_pass_data"] = R"({"active":true,"level":"3_7"})";
    dc->LoadLocalData();
    EXPECT_TRUE(pass->GetActiveEvent());
    EXPECT_EQ(pass->GetLevelOpenEvent(), (std::pair<int, int>{3, 7}));
    ASSERT_TRUE(steps->GetItemEventPassData(0));
    EXPECT_EQ(steps->GetItemEventPassData(0)->ticketRequire, 6);
    // An index beyond either end gives an empty result, so callers have to test it before use.
    EXPECT_FALSE(steps->GetItemEventPassData(-1));
    EXPECT_FALSE(steps->GetItemEventPassData(1000));
}

TEST_F(Config, CheckVersionTable) {
    struct Row {
        const char* app;
        const char* published;
        bool newer;
    };
    // Parts are compared as numbers from the left, so 10 beats 3 although "1.2.10" sorts before
    // "1.2.3" as text. A missing part acts as zero, which makes "1.2" equal to "1.2.0". An empty
    // or unreadable published version is never newer.
    std::vector<Row> rows{{"1.2.3", "1.2.10", true}, {"1.2.3", "1.2", false}, {"1.2", "1.2.1", true},
                          {"1.2.3", "1.2.3", false}, {"1.2.3", "", false},    {"1.2.3", "1.3", true},
                          {"1.3", "1.2.5", false},   {"2.0", "10.0", true},   {"1.2", "1.2.0", false},
                          {"1.0.0", "1.a", false}};
    for (const auto& r : rows) {
        DeviceIdentity::SetAppVersion(r.app);
        dc->version.androidVersion = r.published;
        EXPECT_EQ(dc->CheckVersion(), r.newer) << r.app << " vs " << r.published;
    }
    // Opened after the table, so the message has to come from the call below, where the app's own
    // version is the unreadable one.
    engine::Log::Capture log;
    DeviceIdentity::SetAppVersion("1.x");
    dc->version.androidVersion = "1.2";
    EXPECT_FALSE(dc->CheckVersion());
    EXPECT_TRUE(log.Contains("Can't Parse!!!"));
}
