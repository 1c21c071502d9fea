// The built-in content read by the game core loads cleanly and keeps the dish-id rule.
#include "tests/core/DataFixture.h"

#include "core/ItemType.h"
#include "core/TextParse.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace jambry;

namespace {

// Loads the game's built-in content and checks its parts against one another: restaurants, items,
// achievements and levels. The level test ties three sources together, namely the chapter table,
// the level assets and the restaurants' ingredients, and uses Decomposes to prove that a dish can
// be made from what is unlocked at that level. Tests that read the controllers' data call
// LoadFresh first, while the listing test goes straight to the level assets.
class BuiltIn : public coretest::DataTest {};

// True when dish is the sum of distinct ids of parts (each available at level).
bool Decomposes(int dish, const std::vector<int>& parts) {
    // Tries each part twice, once taken and once skipped, so no part is used more than once. For
    // dish 5 and parts {1, 2, 4}, taking 1 and 2 leaves 2, which 4 overshoots; skipping 2 then
    // lets 4 bring the rest to 0.
    std::function<bool(size_t, int)> go = [&](size_t i, int left) {
        // Must come before the end-of-list check, or a sum completed by the very last part would
        // be refused.
        if (left == 0) return true;
        if (i == parts.size() || left < 0) return false;
        return go(i + 1, left - parts[i]) || go(i + 1, left);
    };
    return go(0, dish);
}

}  // namespace

TEST_F(BuiltIn, ConfigurationLoadsWithoutErrors) {
    // The capture has to open before loading, since the errors it counts are raised while the data
    // is read.
    engine::Log::Capture log;
    LoadFresh();
    classify->LoadData();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.lines().empty() ? "" : log.lines().front().text);
    ASSERT_GE(dc->restaurantDatas.size(), 2u);
    EXPECT_EQ(dc->restaurantDatas[0].id, 1);
    EXPECT_EQ(dc->restaurantDatas[1].id, 2);
    EXPECT_EQ(achievements->achivementDataDefaults.Achivement.size(), 26u);
    // Entry n must carry the name of enum value n, so the order of the table matters as well as
    // its content.
    for (int n = 0; n < 26; ++n)
        EXPECT_EQ(achievements->achivementDataDefaults.Achivement[static_cast<size_t>(n)].id,
                  AchivementIDName(static_cast<AchivementID>(n)));
    for (ItemType t : {ItemType::Anti_OverCook, ItemType::Add_Customers, ItemType::Add_Seconds, ItemType::Second_Chance,
                       ItemType::Pudding, ItemType::Double_Coin, ItemType::Instant_Cook, ItemType::AutoServe})
        EXPECT_TRUE(dc->GetItemDataById(ItemId(t))) << ItemId(t);
    EXPECT_EQ(classify->playerClassifyData.adsSettingsCollection.size(), 5u);
    EXPECT_TRUE(dc->deviceIdData.deviceId.empty());
}

TEST_F(BuiltIn, LevelsMatchTheChapterTableAndTheDishIdRule) {
    LoadFresh();
    for (int chapter : {1, 2}) {
        const RestaurantData* r = dc->GetRestaurantById(chapter);
        ASSERT_TRUE(r);
        // Indexed by the chapter number itself, not by chapter - 1.
        int count = DataController::countLevelChap[static_cast<size_t>(chapter)];
        EXPECT_EQ(dc->GetTotalLevelsPerRestaurant(chapter), count);
        for (int id = 1; id <= count; ++id) {
            auto level = LevelDataController::ReadLevel(chapter, id);
            ASSERT_TRUE(level) << chapter << "-" << id;
            EXPECT_EQ(level->chapter, chapter);
            EXPECT_EQ(level->id, id);
            ASSERT_EQ(level->waves.size(), 3u);
            std::vector<int> available;
            // The list grows with the level: an ingredient with unlock 3 counts from level 3 on.
            for (const auto& i : r->ingredients)
                if (i.unlock <= id) available.push_back(i.id);
            // A wave such as "12_3" holds two orders, "12" and "3"; each needs one to three
            // characters from '1' to '4'.
            for (const auto& wave : level->waves)
                for (const auto& order : TextParse::Split(wave, '_')) {
                    EXPECT_FALSE(order.empty()) << wave;
                    EXPECT_LE(order.size(), 3u) << wave;
                    for (char c : order) EXPECT_TRUE(c >= '1' && c <= '4') << wave;
                }
            // A mix such as "5_60-3_40" names dishes 5 and 3. Only the number before the
            // underscore is tested; the second one just has to be there.
            for (const auto& mix : level->foodSpawnPercents)
                for (const auto& entry : TextParse::Split(mix, '-')) {
                    auto parts = TextParse::Split(entry, '_');
                    ASSERT_EQ(parts.size(), 2u) << mix;
                    auto dish = TextParse::Int(parts[0]);
                    ASSERT_TRUE(dish) << mix;
                    EXPECT_TRUE(Decomposes(*dish, available)) << chapter << "-" << id << " dish " << *dish;
                }
        }
    }
    size_t firstTwo = 0;
    for (const auto& l : LevelDataController::LoadAllLevels())
        if (l.chapter <= 2) ++firstTwo;
    EXPECT_EQ(firstTwo, 45u);
}

// A save's level states are built from the assets' names alone: each name must say the chapter
// and id its file holds, in the order the files are read.
TEST_F(BuiltIn, LevelAssetNamesSayWhatTheyHold) {
    auto loaded = LevelDataController::LoadAllLevels();
    auto listed = LevelDataController::ListAllLevels();
    // Equal sizes are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(listed.size(), loaded.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].chapter, loaded[i].chapter) << i;
        EXPECT_EQ(listed[i].id, loaded[i].id) << i;
    }
}

TEST_F(BuiltIn, StationAndIngredientIdsAreUniqueAcrossRestaurants) {
    LoadFresh();
    // Ids are pooled over all restaurants before the check, so a clash between two restaurants
    // fails too. Machines and ingredients stay in separate pools and are not compared with each
    // other.
    std::vector<int> machines, ingredients;
    for (const auto& r : dc->restaurantDatas) {
        for (const auto& m : r.machines) machines.push_back(m.id);
        for (const auto& i : r.ingredients) ingredients.push_back(i.id);
        for (const auto& m : r.machines) {
            EXPECT_EQ(m.workTimes.size(), 3u) << m.id;
            EXPECT_EQ(m.upgradePrices.size(), 3u) << m.id;
            EXPECT_EQ(m.rewardExps.size(), 3u) << m.id;
        }
    }
    // Takes a copy, so sorting leaves the caller's list alone. Sorting puts equal ids side by
    // side: {3, 1, 3} becomes {1, 3, 3}.
    auto unique = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return std::adjacent_find(v.begin(), v.end()) == v.end();
    };
    EXPECT_TRUE(unique(machines));
    EXPECT_TRUE(unique(ingredients));
}
