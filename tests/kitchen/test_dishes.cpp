// Dishes: merging ingredients by id, taps (serve, toss, hop) and the dish pool.
#include "tests/kitchen/KitchenFixture.h"

#include "stations/TrashBinController.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

class Dishes : public kitchentest::KitchenTest {
protected:
    void SetUp() override {
        BuildLevel(1, false);
        game = level->AddComponent<GameController>();
        game->isTut = true;  // hooks only, no loop
        bin = engine::GameObject::Create("Bin", level)->AddComponent<TrashBinController>();
        Frames(1);
    }
    TrashBinController* bin = nullptr;
};

}  // namespace

TEST_F(Dishes, MergeIdIsTheSumWhenTheTemplateListsEveryIngredient) {
    foods->foodTemplates.push_back({{1110, {1100, 5}}, DishTemplate()});
    foods->foodTemplates.push_back({{2200, {1100}}, DishTemplate()});
    struct Row {
        std::vector<int> ids;
        int merged;
    };
    const std::vector<Row> rows{
        {{1100, 5}, 1105},
        {{1100, 7}, -1},           // no dish 1107
        {{1000, 105}, -1},         // 1105 exists but is not made of these
        {{1100, 5, 5}, 1110},      // a repeated ingredient needs only one match
        {{1100, 1100}, 2200},
        {{}, -1},
    };
    for (const auto& r : rows) EXPECT_EQ(foods->GetMergeFoodId(r.ids), r.merged) << r.ids.size();

    Food* toast = Dish(1100);
    ASSERT_NE(toast, nullptr);
    Food* jam = toast->MergeFood(5);
    ASSERT_NE(jam, nullptr);
    EXPECT_EQ(jam->FoodId(), 1105);
    EXPECT_EQ(jam->gameObject()->parent(), plate);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
    ASSERT_EQ(foods->foodsPool.size(), 1u);
    EXPECT_EQ(foods->foodsPool[0].get(), toast);
    EXPECT_EQ(jam->MergeFood(7), nullptr);
    EXPECT_TRUE(jam->gameObject()->activeSelf());
}

TEST_F(Dishes, TapsOnAnUnwantedDishHopThenTossOnlyWithinHalfASecond) {
    struct Row {
        bool isToss;
        double gap;
        bool tossed;
    };
    const std::vector<Row> rows{{false, 0.3, true}, {false, 0.6, false}, {true, 0.1, false}};
    for (const auto& r : rows) {
        foods->foodTemplates = {{{1100, {1100}}, DishTemplate(r.isToss)}};
        foods->foodsPool.clear();
        game->throwFoods.clear();
        Food* dish = Dish(1100);
        ASSERT_NE(dish, nullptr);
        EXPECT_FALSE(dish->OnClick());
        Seconds(r.gap);
        EXPECT_EQ(dish->OnClick(), r.tossed) << r.isToss << " " << r.gap;
        EXPECT_EQ(game->throwFoods.size(), r.tossed ? 1u : 0u);
        EXPECT_EQ(dish->gameObject()->activeSelf(), !r.tossed);
        Seconds(1);
    }
}

TEST_F(Dishes, ADishFromThePoolStartsUntappedAtItsPlateOrigin) {
    Food* dish = Dish(1100);
    dish->gameObject()->transform().localPosition = {3, 4, 0};
    dish->gameObject()->transform().localScale = {2, 2, 2};
    EXPECT_FALSE(dish->OnClick());  // a hop stamps the tap
    dish->DisposeFood();
    Seconds(0.1);
    auto* other = engine::GameObject::Create("Plate2", level);
    other->transform().localPosition = {5, 0, 0};
    Food* again = foods->SpawnFoodById(1100, other);
    ASSERT_EQ(again, dish);
    EXPECT_EQ(again->gameObject()->parent(), other);
    EXPECT_EQ(again->gameObject()->transform().localPosition, engine::Vec3::Zero());
    EXPECT_EQ(again->gameObject()->transform().localScale, engine::Vec3::One());
    EXPECT_TRUE(again->gameObject()->activeSelf());
    // One tap on the reused dish only hops.
    EXPECT_FALSE(again->OnClick());
    EXPECT_TRUE(game->throwFoods.empty());
    EXPECT_EQ(foods->SpawnFoodById(4242, plate), nullptr);
}
