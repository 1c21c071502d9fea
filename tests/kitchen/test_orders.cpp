// Orders of a wave: the bag of dishes in the planned proportions, and level texts that are wrong.
#include "engine/Log.h"
#include "engine/Random.h"
#include "kitchen/OrderFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using jambry::OrderFactory;

namespace {

// Type 1: A 101, B 102, C 103 (template order); type 2: 201, 202; type 3: one dish; type 4: none.
std::vector<int> Orderable(int type) {
    switch (type) {
        case 1: return {101, 102, 103};
        case 2: return {201, 202};
        case 3: return {301};
        default: return {};
    }
}

std::map<int, int> Counts(const std::vector<int>& ids) {
    std::map<int, int> m;
    for (int id : ids) ++m[id];
    return m;
}

std::map<int, int> OrderedCounts(const OrderFactory& f) {
    std::vector<int> all;
    for (auto& o : f.orders) all.insert(all.end(), o.begin(), o.end());
    return Counts(all);
}

class Orders : public ::testing::Test {
protected:
    Orders() {
        engine::Log::SetConsole(false);
        engine::Random::InitState(11);
    }
};

}  // namespace

TEST_F(Orders, BagFollowsThePercentagesAndTheLastDishTakesTheRest) {
    struct Row {
        std::string wave, percent;
        std::map<int, int> bag;
    };
    const std::vector<Row> rows{
        // the worked example: A 50 %, B and C share the rest, C takes what truncation leaves
        {"1_1_1_1_1_1_1_1_1_1", "101_50", {{101, 5}, {102, 2}, {103, 3}}},
        // no percentages: equal shares, truncation leaves the rest to the last dish
        {"1_1_1_1_1_1_1_1_1_1", "", {{101, 3}, {102, 3}, {103, 4}}},
        {"2_2", "", {{201, 1}, {202, 1}}},
        // the only dish of a type gets all, whatever its percentage
        {"3_3_3", "301_30", {{301, 3}}},
        // a percentage for a dish that is not orderable has no effect
        {"2_2", "999_90", {{201, 1}, {202, 1}}},
        // shares above the whole: the bag holds more than the wave needs
        {"1_1", "101_100-102_100", {{101, 2}, {102, 2}}},
        // sizes mixed within orders
        {"12_21_3", "", {{101, 0}, {102, 0}, {103, 2}, {201, 1}, {202, 1}, {301, 1}}},
    };
    for (const auto& r : rows) {
        OrderFactory f(r.wave, r.percent, false, Orderable, false);
        auto bag = Counts(f.dishs);
        for (auto [id, n] : r.bag) EXPECT_EQ(bag[id], n) << r.wave << " / " << r.percent << " dish " << id;
        EXPECT_EQ(f.dishsState.size(), f.dishs.size());
    }
    // Drawn orders use the bag exactly: five A, two B, three C.
    OrderFactory f("1_1_1_1_1_1_1_1_1_1", "101_50", false, Orderable, false);
    ASSERT_EQ(f.orders.size(), 10u);
    EXPECT_EQ(OrderedCounts(f), (std::map<int, int>{{101, 5}, {102, 2}, {103, 3}}));
    EXPECT_TRUE(std::all_of(f.dishsState.begin(), f.dishsState.end(), [](bool b) { return b; }));
}

TEST_F(Orders, OrdersKeepTheWaveShape) {
    OrderFactory f("1_12_123", "", false, Orderable, false);
    ASSERT_EQ(f.orders.size(), 3u);
    EXPECT_EQ(f.orders[0].size(), 1u);
    EXPECT_EQ(f.orders[1].size(), 2u);
    EXPECT_GE(f.orders[1][1], 201);
    EXPECT_EQ(f.orders[2][2], 301);
    // Two customers of "2_2" order different dishes.
    for (int seed = 0; seed < 5; ++seed) {
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        OrderFactory two("2_2", "", false, Orderable, false);
        ASSERT_EQ(two.orders.size(), 2u);
        EXPECT_NE(two.orders[0][0], two.orders[1][0]);
    }
}

TEST_F(Orders, TutorialWavesDropTheirLastParts) {
    EXPECT_EQ(OrderFactory("1_1_12", "", true, Orderable, false).orders.size(), 2u);
    EXPECT_EQ(OrderFactory("1_1_12", "", true, Orderable, true).orders.size(), 1u);
    EXPECT_EQ(OrderFactory("1", "", true, Orderable, true).orders.size(), 0u);
    EXPECT_EQ(OrderFactory("1_1_12", "", false, Orderable, true).orders.size(), 3u);
}

TEST_F(Orders, BadLevelTextsAreBoundedAndLogged) {
    struct Row {
        std::string wave, percent;
        size_t orders;
        std::string logged;  // part of the warning ("" none)
    };
    const std::vector<Row> rows{
        {"1_9_15", "", 2, "other than the dish sizes"},       // 9 dropped, then an empty order skipped
        {"1x_a", "", 1, "other than the dish sizes"},
        {"1234_1", "", 2, "more than 3 dishes"},              // cut to 123
        {"", "", 0, "orders nothing"},
        {"__1__", "", 1, "orders nothing"},
        {"4_4", "", 0, "no dish of that size"},               // size without orderable dishes: no hang
        {"1_1", "101_abc-102_99999999999", 2, "does not parse"},
        {"1_1", "101_150", 2, "outside 0..100"},
        {"1_1", "101_-20", 2, "does not parse"},               // "-" separates entries
        {"1_1", "101_20-101_30", 2, "named twice"},
        {"1_1", "101_20_x-junk-_-", 2, "does not parse"},
    };
    for (const auto& r : rows) {
        engine::Log::Capture log;
        OrderFactory f(r.wave, r.percent, false, Orderable, false);
        EXPECT_EQ(f.orders.size(), r.orders) << r.wave << " / " << r.percent;
        for (const auto& o : f.orders) {
            EXPECT_GE(o.size(), 1u);
            EXPECT_LE(o.size(), 3u);
        }
        if (!r.logged.empty()) {
            EXPECT_TRUE(log.Contains(r.logged)) << r.wave << " / " << r.percent;
        }
    }
    // A percentage bounded to 100 gives that dish every entry but the last dish's rest.
    OrderFactory f("1_1_1_1", "101_150", false, Orderable, false);
    EXPECT_EQ(Counts(f.dishs)[101], 4);
}

TEST_F(Orders, DrawPicksAmongDishesThatStillHaveEntriesAndFailsSoftWhenNoneAreLeft) {
    OrderFactory f("", "", false, Orderable, false);
    f.dishs = {101, 101, 102};
    f.dishsState = {false, false, false};
    std::map<int, int> drawn;
    for (int i = 0; i < 3; ++i) {
        auto id = f.GetFoodIdByType(1);
        ASSERT_TRUE(id.has_value());
        ++drawn[*id];
    }
    EXPECT_EQ(drawn, (std::map<int, int>{{101, 2}, {102, 1}}));
    EXPECT_FALSE(f.IsThisIdAvailable(101));
    engine::Log::Capture log;
    EXPECT_FALSE(f.GetFoodIdByType(1).has_value());
    EXPECT_FALSE(f.GetFoodIdByType(4).has_value());
    EXPECT_TRUE(log.Contains("no dish of size"));
}

// A 100k-order wave took seconds (every draw scanned the bag) and wrote the whole wave into the
// log once per bad order.
TEST_F(Orders, AHugeWaveBuildsInOnePassAndLogsShortExcerptsOnly) {
    std::string wave;
    for (int i = 0; i < 100000; ++i) wave += i % 2 ? "1_" : "9_";
    wave += "1";
    engine::Log::Capture log;
    OrderFactory f(wave, "", false, Orderable, false);
    EXPECT_EQ(f.orders.size(), 50001u);
    EXPECT_TRUE(std::all_of(f.dishsState.begin(), f.dishsState.end(), [](bool b) { return b; }));
    std::size_t bytes = 0;
    for (const auto& l : log.lines()) bytes += l.text.size();
    EXPECT_LE(log.lines().size(), static_cast<std::size_t>(OrderFactory::kMaxOrderWarnings) + 1);
    EXPECT_LT(bytes, 4096u);
    EXPECT_TRUE(log.Contains("99990 more warnings"));
}
