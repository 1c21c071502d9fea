// Level definitions: star tiers, the cache, missing levels and the chosen boosters.
#include "tests/core/DataFixture.h"

#include "engine/Assets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace jambry;

namespace {

class LevelStore : public coretest::DataTest {
protected:
    void SetUp() override { LoadFresh(); }
};

}  // namespace

TEST_F(LevelStore, StarTierPicksTheEntry) {
    // The objective numbers are out of order on purpose of the check: 1, 3, 2 differ from their
    // positions, so returning the index instead of the entry would show.
    remote["level_1_4"] = R"({"chapter":1,"id":4,"key":2,"objectiveType":[1,3,2],"customerWaitTime":[30,25,20],
                             "waves":["1","1_1","1_1_1"]})";
    auto level = levels->LoadLevel(1, 4);
    ASSERT_TRUE(level);
    struct Row {
        int state, objective;
        const char* wave;
        bool key, justKey;
    };
    // The level's state picks the entry, and state 3 stays on the last one. The key is at tier 2:
    // states 2 and 3 both hold it, but only state 2 counts as having just won it.
    std::vector<Row> rows{{0, 1, "1", false, false}, {1, 3, "1_1", false, false}, {2, 2, "1_1_1", true, true},
                          {3, 2, "1_1_1", true, false}};
    for (const auto& r : rows) {
        // The level is loaded once and only the saved state changes, so its getters have to look
        // the state up on each call.
        dc->SetLevelState(1, 4, r.state);
        EXPECT_EQ(level->ObjectiveType(), r.objective) << r.state;
        EXPECT_EQ(level->GetCurrentWave(), r.wave) << r.state;
        EXPECT_EQ(level->IsKeyGranted(), r.key) << r.state;
        EXPECT_EQ(level->IsJustGrantKey(), r.justKey) << r.state;
    }
}

TEST_F(LevelStore, WaitTimeByTier) {
    remote["level_2_4"] = R"({"chapter":2,"id":4,"customerWaitTime":[30,25,20]})";
    auto level = levels->LoadLevel(2, 4);
    ASSERT_TRUE(level);
    dc->currentChapter = 2;
    dc->gameData.playerTier = -1;
    // State 0 picks 30 and player tier -1 adds 5 seconds. Further down, state 2 picks 20 and tier
    // 1 takes 5 off, giving 15, while in chapter 1 the tier is left out and 20 remains.
    EXPECT_EQ(level->GetCustomerWaitTime(), 35);
    dc->SetLevelState(2, 4, 2);
    dc->gameData.playerTier = 1;
    EXPECT_EQ(level->GetCustomerWaitTime(), 15);
    dc->currentChapter = 1;
    EXPECT_EQ(level->GetCustomerWaitTime(), 20) << "tier 0 before chapter 2";
}

TEST_F(LevelStore, CacheReadsOnceLoadLevelReadsEveryTime) {
    levels->ClearCache();
    int reads = 0;
    ConfigSource::SetRemote([&](const std::string& key) {
        if (key == "level_1_5") ++reads;
        // An empty answer stands for no remote value, so the built-in level is used while the
        // requests are still counted.
        return std::string();
    });
    auto a = levels->GetLevelData(1, 5);
    auto b = levels->GetLevelData(1, 5);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(engine::ToJsonText(*a), engine::ToJsonText(*b));
    levels->LoadLevel(1, 5);
    levels->LoadLevel(1, 5);
    // One read for the two cached calls plus one for each LoadLevel, which asks the source again
    // even though the level is already in the cache.
    EXPECT_EQ(reads, 3);
}

TEST_F(LevelStore, LevelWithoutDefinitionHasNoRecord) {
    // Loads a real level first, so that the failed load after it has a current level to clear.
    levels->LoadLevel(1, 1);
    ASSERT_TRUE(levels->currentLevel);
    EXPECT_FALSE(levels->LoadLevel(7, 99));
    EXPECT_FALSE(levels->currentLevel) << "no dangling current level";
    EXPECT_FALSE(levels->GetLevelData(7, 99));
    EXPECT_FALSE(LevelDataController::GetEventLevelData(51, 999));
    remote["level_1_2"] = "{broken";
    auto fallback = levels->LoadLevel(1, 2);
    ASSERT_TRUE(fallback) << "a broken remote value falls back to the built-in level";
    EXPECT_EQ(fallback->id, 2);
}

TEST_F(LevelStore, BoostersAndRecommendation) {
    levels->AddItem(110000);
    levels->AddItem(110000);
    EXPECT_EQ(levels->items.size(), 1u);
    EXPECT_TRUE(levels->CheckItemActive(110000));
    levels->RemoveItem(110000);
    // Removing an id that was never chosen does nothing, just as adding one twice keeps a single
    // entry.
    levels->RemoveItem(42);
    EXPECT_FALSE(levels->CheckItemActive(110000));
    levels->AddItem(1);
    levels->ConsumeItems();
    EXPECT_TRUE(levels->items.empty());

    EXPECT_EQ(levels->GetRecommendItemId(), 0) << "no current level";
    remote["level_1_9"] = R"({"chapter":1,"id":9,"objectiveType":[1,1,1],"conditionType":[1,1,1]})";
    levels->LoadLevel(1, 9);
    EXPECT_EQ(levels->GetRecommendItemId(), 0) << "both boosters still locked";
    dc->SetLevelState(1, 5, 1);
    EXPECT_EQ(levels->GetRecommendItemId(), 110000);
    // Entries are changed by position, so the assertion after it confirms that position 6 is the
    // booster meant. With that one locked and the other open, the recommendation switches to
    // 100000.
    dc->itemsData.items[6].unlock = "3_9";  // Double_Coin locked
    ASSERT_EQ(dc->itemsData.items[6].id, 110000);
    dc->itemsData.items[0].unlock = "1_1";  // Anti_OverCook open
    EXPECT_EQ(levels->GetRecommendItemId(), 100000);
}

// The keys come from the key table without reading a level; a remote definition, a level past the
// table's row, and a table that is missing or does not read all fall back to the definitions.
TEST_F(LevelStore, KeysComeFromTheKeyTableElseFromTheDefinitions) {
    namespace fs = std::filesystem;
    struct Row {
        const char* table;  // nullptr: no table
        int key11, key16;   // LevelKey(1, 1) and LevelKey(1, 6); the files say 1 and 2
        bool readsFiles;    // the definitions of 1-1 and 1-6 were read
        bool logsError;
    };
    // The good table says 3 where the definition says 1, so the source of the answer is visible.
    // An absent table is accepted quietly, while broken JSON, a key that isn't a number and
    // chapter 0 are logged.
    const std::vector<Row> rows{
        {R"({"chapters": [{"chapter": 1, "keys": [3, 3]}]})", 3, 2, false, false},  // 1-6 is past the row
        {nullptr, 1, 2, true, false},
        {"{broken", 1, 2, true, true},
        {R"({"chapters": [{"chapter": 1, "keys": ["a"]}]})", 1, 2, true, true},
        {R"({"chapters": [{"chapter": 0, "keys": [3]}]})", 1, 2, true, true},
    };
    // Looks for the level in the cache, which tells whether LevelKey had to read its definition.
    auto held = [&](int chapter, int id) {
        return std::any_of(levels->levelsData.begin(), levels->levelsData.end(),
                           [&](const LevelData& l) { return l.chapter == chapter && l.id == id; });
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.table ? r.table : "no table");
        testsupport::TempDir root;
        // Builds an asset folder of links to the real files, leaving out the key table, so the
        // rows differ in that one file.
        for (const auto& e : fs::directory_iterator(engine::Assets::Root()))
            if (e.path().filename() != "level_keys.json") fs::create_symlink(e.path(), root.path() / e.path().filename());
        if (r.table) {
            ASSERT_TRUE(engine::Files::WriteAtomic(root.path() / "level_keys.json", r.table));
        }
        engine::Assets::SetRoot(root.path());
        // Keys learnt under the previous row would otherwise be returned again and this row's
        // table never consulted.
        levels->ClearCache();
        engine::Log::Capture log;
        EXPECT_EQ(levels->LevelKey(1, 1), r.key11);
        EXPECT_EQ(levels->LevelKey(1, 6), r.key16);
        EXPECT_EQ(held(1, 1), r.readsFiles);
        EXPECT_TRUE(held(1, 6)) << "past the row: its definition was read";
        EXPECT_EQ(log.Contains("level key table"), r.logsError);
        // Goes back to the default folder before the temporary one is removed; the next row also
        // lists the real assets from there.
        engine::Assets::SetRoot({});
    }
    levels->ClearCache();
    remote["level_1_2"] = R"({"chapter":1,"id":2,"key":3})";
    EXPECT_EQ(levels->LevelKey(1, 2), 3) << "a remote definition's key";
    EXPECT_EQ(levels->LevelKey(7, 99), std::nullopt) << "no definition";
    EXPECT_EQ(levels->LevelKey(1, 4), 1);
    remote["level_1_4"] = R"({"chapter":1,"id":4,"key":3})";
    EXPECT_EQ(levels->LevelKey(1, 4), 1) << "a key once known holds until the cache is cleared";
    levels->ClearCache();
    EXPECT_EQ(levels->LevelKey(1, 4), 3);
}
