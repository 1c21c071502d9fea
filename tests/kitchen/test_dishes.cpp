// Dishes: merging ingredients by id, taps (serve, toss, hop) and the dish pool.
#include "tests/kitchen/KitchenFixture.h"

#include "stations/TrashBinController.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

// Exercises a dish from its creation on a plate through merging, tapping and tossing to its return
// to the pool. No wave is spawned, so no customer wants any dish and a tap can only hop or toss
// it. The factory's templates and pool, the plate's activeFood and the game's throwFoods are
// shared state, which a test must clear itself when it repeats a case.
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
    // Both templates list fewer ingredients than their sum needs: 1110 is 1100 + 5 + 5 but lists 5
    // once, and 2200 lists 1100 once. They show that the check asks whether each id is listed, not
    // how often.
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
    // A merge hands back another dish under the same plate and puts the old one, inactive, in the
    // pool. A merge without a matching template returns null and leaves the dish as it was.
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
    // The second tap tosses at 0.3 s but only hops at 0.6 s. A dish whose template has isToss set
    // stays on the plate even at 0.1 s.
    const std::vector<Row> rows{{false, 0.3, true}, {false, 0.6, false}, {true, 0.1, false}};
    for (const auto& r : rows) {
        foods->foodTemplates = {{{1100, {1100}}, DishTemplate(r.isToss)}};
        // A pooled 1100 would be handed out again with the isToss of an earlier row, so the pool
        // is emptied to force a dish from the new template.
        foods->foodsPool.clear();
        game->throwFoods.clear();
        Food* dish = PlatedDish(1100);
        ASSERT_NE(dish, nullptr);
        ASSERT_TRUE(TapPlate());
        EXPECT_TRUE(dish->gameObject()->activeSelf());  // the first tap only hops
        Seconds(r.gap);
        ASSERT_TRUE(TapPlate());
        EXPECT_EQ(game->throwFoods.size(), r.tossed ? 1u : 0u) << r.isToss << " " << r.gap;
        EXPECT_EQ(dish->gameObject()->activeSelf(), !r.tossed);
        EXPECT_EQ(static_cast<bool>(servePlate->activeFood), !r.tossed);
        if (auto* kept = servePlate->activeFood.get()) {  // the next row starts with an empty plate
            kept->DisposeFood();
            servePlate->activeFood.reset();
        }
        Seconds(1);
    }
}

TEST_F(Dishes, ADishFromThePoolStartsUntappedAtItsPlateOrigin) {
    Food* dish = PlatedDish(1100);
    ASSERT_NE(dish, nullptr);
    // Values unlike the defaults, so that the checks on the reused dish prove position and scale
    // were reset.
    dish->gameObject()->transform().localPosition = {3, 4, 0};
    dish->gameObject()->transform().localScale = {2, 2, 2};
    ASSERT_TRUE(TapPlate());  // a hop stamps the tap
    EXPECT_TRUE(game->throwFoods.empty());
    dish->DisposeFood();
    servePlate->activeFood.reset();
    Seconds(0.1);
    auto* other = engine::GameObject::Create("Plate2", level);
    other->transform().localPosition = {5, 0, 0};
    engine::TapArea::Box(other, {1, 1});
    auto* otherPlate = other->AddComponent<ServePlateController>();
    Frames(1);  // its start
    ASSERT_TRUE(otherPlate->StoreCookedFood(1100));
    Food* again = otherPlate->activeFood.get();
    // The same object comes back, so a tap time left on it would turn the next tap into a toss.
    ASSERT_EQ(again, dish);
    EXPECT_EQ(again->gameObject()->parent(), other);
    EXPECT_EQ(again->gameObject()->transform().localPosition, engine::Vec3::Zero());
    EXPECT_EQ(again->gameObject()->transform().localScale, engine::Vec3::One());
    EXPECT_TRUE(again->gameObject()->activeSelf());
    // One tap on the reused dish, within half a second of the first, only hops.
    ASSERT_TRUE(testsupport::TapOn(other));
    Frames(1);
    EXPECT_TRUE(game->throwFoods.empty());
    EXPECT_TRUE(again->gameObject()->activeSelf());
    // An id without a template yields null.
    EXPECT_EQ(foods->SpawnFoodById(4242, plate), nullptr);
}
