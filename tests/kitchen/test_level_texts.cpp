// Whole levels played from bad level texts: each runs to its end without a crash or a stall.
#include "tests/kitchen/KitchenFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace jambry;
using kitchentest::MakeLevel;

namespace {

// One way to spoil a level: the test applies spoil to a playable level, so a row changes only the
// fields it is about and keeps the rest.
struct BadText {
    const char* what;
    std::function<void(LevelData&)> spoil;
};

const BadText kTexts[] = {
    {"sizes outside 1..4", [](LevelData& l) { l.waves = {"9_0_5x", "9_0_5x", "9_0_5x"}; }},
    {"orders too long", [](LevelData& l) { l.waves = {"11111_2222222", "11111", "11111"}; }},
    {"empty waves", [](LevelData& l) { l.waves = {}; }},
    {"only separators", [](LevelData& l) { l.waves = {"___", "___", "___"}; }},
    {"size without dishes", [](LevelData& l) { l.waves = {"4_4_4", "4_4_4", "4_4_4"}; }},
    {"percentages", [](LevelData& l) { l.foodSpawnPercents = {"x_y-1100_-5-1105_1e9-__", "", ""}; }},
    {"speed zero", [](LevelData& l) { l.customerSpeed = {0, 0, 0}; }},
    {"speed negative", [](LevelData& l) { l.customerSpeed = {-3, -3, -3}; }},
    {"no speeds", [](LevelData& l) { l.customerSpeed = {}; }},
    {"wait zero", [](LevelData& l) { l.customerWaitTime = {0, 0, 0}; }},
    {"interval negative", [](LevelData& l) { l.customerIntervals = {-5, -5, -5}; }},
    {"customer limit, endless interval",
     [](LevelData& l) {
         l.limitType = {2, 2, 2};
         l.limit = {3, 3, 3};
         // The limit asks for three customers, but at this interval the next one is not due within
         // the played frames, so the level must end some other way.
         l.customerIntervals = {2000000000, 2000000000, 2000000000};
     }},
    {"customer limit, crawling customers",
     [](LevelData& l) {
         l.limitType = {2, 2, 2};
         l.limit = {3, 3, 3};
         l.customerSpeed = {1e-9f, 1e-9f, 1e-9f};
     }},
    {"unknown codes",
     [](LevelData& l) {
         l.objectiveType = {9, 9, 9};
         l.conditionType = {-1, -1, -1};
     }},
    {"customer limit above the wave",
     [](LevelData& l) {
         l.limitType = {2, 2, 2};
         l.limit = {50, 50, 50};
     }},
    {"customer limit with no customer",
     [](LevelData& l) {
         l.limitType = {2, 2, 2};
         // "x" holds no dish size, so the wave yields no order and a limit counted in customers
         // has nobody to count.
         l.waves = {"x", "x", "x"};
     }},
    {"six waves", [](LevelData& l) { l.waves = {"1", "1", "1", "9", "9", "9"}; }},
};

// The parameter is an index into kTexts, so a failing test's number gives its row.
class LevelTexts : public kitchentest::KitchenTest, public ::testing::WithParamInterface<size_t> {};

}  // namespace

TEST_P(LevelTexts, EndsWithinItsLimit) {
    const BadText& t = kTexts[GetParam()];
    SCOPED_TRACE(t.what);
    LevelData l = MakeLevel(1, 10, 1, 20, 3);
    // Set before spoil runs, so that "wait zero" can still overwrite it.
    l.customerWaitTime = {4, 4, 4};
    t.spoil(l);
    levels->currentLevel = l;
    BuildLevel(3, true);
    // Bounds a stall: after 216000 frames (an hour at 60 a second) the loop gives up and the check
    // below fails instead of the run hanging.
    for (int i = 0; i < 60 * 3600 && !game->isEndGame; ++i) Frames(1);
    EXPECT_TRUE(game->isEndGame);
    // Looks only at customers still active at the end; with none left it passes.
    for (auto& c : customers->activeCustomers) EXPECT_LE(c->foodOrders.size(), 3u);
}

// The range excludes its end, so a row added to kTexts is picked up by itself.
INSTANTIATE_TEST_SUITE_P(Bad, LevelTexts, ::testing::Range<size_t>(0, std::size(kTexts)));
