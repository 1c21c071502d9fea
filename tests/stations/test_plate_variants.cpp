// The plate variants: the pizza plate feeding its oven, the skewer plate and the asparagus plate.
#include "core/ItemType.h"
#include "stations/AsparagusIngredientPlate.h"
#include "stations/PizzaMachine.h"
#include "stations/PizzaPlate.h"
#include "stations/YakitoriServePlateController.h"
#include "tests/stations/KitchenFixture.h"

using namespace jambry;
using stationtest::KitchenTest;

namespace {

// Plates here can be tapped, unlike bare plate objects, and their default place is y -3. Anchors
// are children of the plate, so the parent of a food shows which slot it was put in.
class PlateVariants : public KitchenTest {
protected:
    template <class T>
    T* Plate(const std::string& name, engine::Vec3 at = {0, -3, 0}) {
        auto* obj = engine::GameObject::Create(name);
        obj->transform().localPosition = at;
        // The box is added before the component, so the plate finds it when it wakes.
        engine::TapArea::Box(obj, {1, 1});
        return obj->AddComponent<T>();
    }
    std::vector<engine::Ref<engine::GameObject>> Anchors(engine::GameObject* parent, int n) {
        std::vector<engine::Ref<engine::GameObject>> out;
        for (int i = 0; i < n; ++i) out.emplace_back(engine::GameObject::Create("Anchor" + std::to_string(i), parent));
        return out;
    }
    static int AnchorIndex(const std::vector<engine::Ref<engine::GameObject>>& anchors, const Food* f) {
        for (size_t i = 0; i < anchors.size(); ++i)
            if (f->gameObject()->parent() == anchors[i].get()) return static_cast<int>(i);
        // A food under none of the anchors gives -1, which matches no expected index. The food
        // itself must not be null, as it is dereferenced.
        return -1;
    }
};

TEST_F(PlateVariants, PizzaPlateFeedsTheOvenAndThrowsARefusedPizzaOnAQuickSecondTap) {
    auto* oven = MakeStation<PizzaMachine>("Oven", 1000);
    // The oven accepts both pizzas, so the refusal of 32 further down is due to the oven being
    // busy and not to the wrong kind of food.
    oven->cookableFoodIds = {31, 32};
    auto* plate = Plate<PizzaPlate>("PizzaPlate");
    plate->pizzaMachine = oven;
    Frames(2);
    plate->StoreCookedFood(31);
    ASSERT_TRUE(TapStation(plate));
    EXPECT_FALSE(plate->activeFood);
    EXPECT_EQ(oven->state, MachineStates::Working);
    EXPECT_EQ(oven->activeFoodId, 31);

    plate->StoreCookedFood(32);
    // The waits before the next three taps are 0.5, 0.3 and 0.1 s. Only the last lies under the
    // 0.25 s limit, so only that tap counts as the quick second one and throws the pizza.
    Seconds(0.5);
    ASSERT_TRUE(TapStation(plate));  // the oven is busy: its pizza stays as it was
    EXPECT_EQ(oven->activeFoodId, 31);
    EXPECT_TRUE(plate->activeFood);
    Seconds(0.3);
    ASSERT_TRUE(TapStation(plate));  // more than 0.25 s later: only the time is stamped
    EXPECT_TRUE(plate->activeFood);
    Seconds(0.1);
    ASSERT_TRUE(TapStation(plate));
    EXPECT_FALSE(plate->activeFood);
    EXPECT_EQ(hooks->thrown, std::vector<int>{32});
    // The throw takes the plate's pizza, 32, and leaves the one in the oven, 31, as it was.
    EXPECT_EQ(oven->activeFoodId, 31);
}

TEST_F(PlateVariants, SkewerPlateFillsTheAnchorsOfItsStationLevel) {
    struct Case {
        int level;
        std::vector<int> anchors;
    };
    // The anchors keep the skewers centred on the middle one, index 2. Case 4 stands for level 3
    // on trial, which is expected to fill the same three slots as level 3.
    for (const Case& c : {Case{1, {2}}, Case{2, {1, 3}}, Case{3, {0, 2, 4}}, Case{4, {0, 2, 4}}}) {
        // The stored level is capped at 3 and the trial flag supplies the step above it: case 4
        // becomes min(4, 3) = 3 with the flag set to 1.
        dc->SetMachineLevel(101, std::min(c.level, 3));
        engine::PlayerPrefs::SetInt("IsTrialMachine101", c.level > 3 ? 1 : 0);
        auto* plate = Plate<YakitoriServePlateController>("Skewers");
        plate->foodId = 1;
        plate->idMachine = 101;
        plate->spawnPosition = Anchors(plate->gameObject(), 5);
        Frames(2);
        // A single call fills every slot of the level, which is why the second call has nowhere to
        // put a skewer.
        ASSERT_TRUE(plate->StoreCookedFood(7));
        EXPECT_FALSE(plate->StoreCookedFood(7));  // every slot is full
        std::vector<int> got;
        for (auto& f : plate->YakiFoods) got.push_back(AnchorIndex(plate->spawnPosition, f.get()));
        EXPECT_EQ(got, c.anchors) << "level " << c.level;
        // The plate is removed at once and not at the end of a frame, so it is gone before the
        // next round builds its own with the same station id.
        engine::DestroyImmediate(plate->gameObject());
    }
}

TEST_F(PlateVariants, SkewerAutoServeNeverThrowsAnUnwantedSkewer) {
    dc->SetMachineLevel(101, 3);
    auto* plate = Plate<YakitoriServePlateController>("Skewers");
    plate->foodId = 1;
    plate->idMachine = 101;
    Frames(2);
    plate->StoreCookedFood(7);
    // The skewer in slot 0 is disposed of before the slot is overwritten, as the slot's reference
    // is lost with the assignment.
    plate->YakiFoods[0]->DisposeFood();
    plate->YakiFoods[0] = pool->SpawnFoodById(9, plate->gameObject());  // nobody orders 9
    // AutoServe is switched on after the swap, so the slots hold 9, 7, 7 when it begins. Two
    // orders for 7 then empty the last two slots and leave the 9 in place.
    Activate(ItemType::AutoServe);
    customers->wanted = {7, 7};
    Frames(3);
    EXPECT_EQ(customers->served, (std::vector<int>{7, 7}));
    EXPECT_TRUE(plate->YakiFoods[0]);
    EXPECT_TRUE(hooks->thrown.empty());
}

TEST_F(PlateVariants, LockedSkewerPlateHidesItself) {
    auto* plate = Plate<YakitoriServePlateController>("Skewers");
    plate->foodId = 16;  // unlocks at level 9
    Frames(2);
    EXPECT_FALSE(plate->gameObject()->activeSelf());
}

TEST_F(PlateVariants, AsparagusPiecesTopOneDishPerTap) {
    // Level 2 gives two pieces, one for each of the two anchors and the two plates below.
    dc->SetMachineLevel(102, 2);
    auto* a = Plate<ServePlateController>("A", {-2, -3, 0});
    auto* b = Plate<ServePlateController>("B", {2, -3, 0});
    auto* asparagus = Plate<AsparagusIngredientPlate>("Asparagus", {0, 2, 0});
    asparagus->id = 4;
    asparagus->idMachine = 102;
    asparagus->plates = {a, b};
    asparagus->spawnPosition = Anchors(asparagus->gameObject(), 2);
    // The pool is told which merged dish exists: dish 1 topped with piece 4 becomes dish 5.
    pool->merges = {1 + 4};
    Frames(2);
    EXPECT_TRUE(asparagus->StoreCookedFood(4));
    EXPECT_TRUE(asparagus->boxCollider2D->enabled());
    // The pieces are kept in the asparagus list, one per slot, so activeFood stays empty on this
    // plate.
    EXPECT_FALSE(asparagus->activeFood);
    a->StoreCookedFood(1);
    b->StoreCookedFood(1);
    ASSERT_TRUE(TapStation(asparagus));
    EXPECT_EQ(a->activeFood->FoodId(), 5);
    // One tap uses one piece on one dish: slot 0 goes to plate A and slot 1 remains for plate B.
    EXPECT_FALSE(asparagus->asparagus[0]);
    EXPECT_TRUE(asparagus->asparagus[1]);
    ASSERT_TRUE(TapStation(asparagus));
    EXPECT_EQ(b->activeFood->FoodId(), 5);
    EXPECT_FALSE(asparagus->asparagus[1]);
    ASSERT_TRUE(TapStation(asparagus));  // no piece left: nothing happens
    // The tap area stays enabled with no pieces left, so the tap above still lands but has no
    // effect.
    EXPECT_TRUE(asparagus->boxCollider2D->enabled());
}

}  // namespace
