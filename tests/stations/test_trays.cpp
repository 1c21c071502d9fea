// Plates, ingredient holders, topping trays and the trash bin.
#include "core/ItemType.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "stations/BreadMachine.h"
#include "stations/IngredientHolder.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"
#include "tests/stations/KitchenFixture.h"

using namespace jambry;
using stationtest::KitchenTest;
using stationtest::Recorder;

namespace {

// The builders hand back raw pointers to components that belong to their game objects, so a test
// never deletes them. Each test sets up its objects and fakes first and then runs two frames
// before it taps or checks anything.
class Trays : public KitchenTest {
protected:
    // The tap area is one unit square and goes on before the plate component. Without it, a tap
    // aimed at the object by name would have nothing to land on.
    ServePlateController* Plate(const std::string& name, engine::Vec3 at = {}) {
        auto* obj = engine::GameObject::Create(name);
        obj->transform().localPosition = at;
        engine::TapArea::Box(obj, {1, 1});
        return obj->AddComponent<ServePlateController>();
    }
    // The picture is the holder's first child, and the locked-holder test reads it as child 0, so
    // a child added before it would break that test. The order of machines is the order in which
    // the holder offers its ingredient.
    IngredientHolder* Holder(int id, std::vector<engine::Ref<Machine>> machines) {
        auto* obj = engine::GameObject::Create("Holder" + std::to_string(id));
        engine::GameObject::Create("Picture", obj)->AddComponent<engine::SpriteRenderer>();
        auto* h = obj->AddComponent<IngredientHolder>();
        h->id = id;
        h->sprites = {"tray_1", "tray_2", "tray_3"};
        h->machines = std::move(machines);
        h->clickAudio = "click";
        return h;
    }
    // Ingredient ids here are powers of two and a merged dish carries their sum: a dish 1 that
    // takes topping 8 becomes dish 9. The order of plates decides which plate is asked first.
    ToppingIngredient* Topping(int id, std::vector<engine::Ref<ServePlateController>> plates) {
        auto* obj = engine::GameObject::Create("Topping" + std::to_string(id));
        auto* t = obj->AddComponent<ToppingIngredient>();
        t->foodId = id;
        t->plates = std::move(plates);
        return t;
    }
};

// Traces both ends of a dish's stay on the plate. The collider follows the content: off while the
// plate is empty, on once dish 3 is stored, off again after it is thrown.
TEST_F(Trays, PlateTapServesAWantedDishAndThrowsAnUnwantedOneOnASecondTap) {
    auto* plate = Plate("Plate", {0, -2, 0});
    Frames(2);
    EXPECT_FALSE(plate->boxCollider2D->enabled());
    ASSERT_TRUE(plate->StoreCookedFood(3));
    EXPECT_FALSE(plate->StoreCookedFood(4));  // one dish per plate
    EXPECT_TRUE(plate->boxCollider2D->enabled());
    EXPECT_EQ(plate->idFood, 3);

    // This tap goes through the input queue, so a frame has to pass before it takes effect; the
    // later taps call ServeFood directly and act at once.
    ASSERT_TRUE(engine::Input::Tap("Plate"));
    Frames(1);
    ASSERT_TRUE(plate->activeFood);  // nobody wants it: it stays and bounces
    // The first FoodAppear belongs to storing the dish, the second to the refused tap.
    EXPECT_EQ(static_cast<stationtest::FakeFood*>(plate->activeFood.get())->played,
              (std::vector<std::string>{"FoodAppear", "FoodAppear"}));
    Seconds(0.6);
    // 0.6 s after the first tap is too late to make a pair, so this one counts as a new first tap.
    // The next comes 0.2 s later, inside the window, and throws the dish.
    plate->ServeFood();
    ASSERT_TRUE(plate->activeFood);  // taps too far apart
    Seconds(0.2);
    plate->ServeFood();
    EXPECT_FALSE(plate->activeFood);
    EXPECT_EQ(hooks->thrown, std::vector<int>{3});
    EXPECT_FALSE(plate->boxCollider2D->enabled());

    // The plate takes a new dish after the throw, and a wanted dish goes out on a single tap.
    plate->StoreCookedFood(3);
    customers->wanted = {3};
    plate->ServeFood();
    EXPECT_FALSE(plate->activeFood);
    EXPECT_EQ(customers->served, std::vector<int>{3});
}

// A failed store must leave the plate as it was: no dish and the collider still off, so that an
// empty plate takes no taps.
TEST_F(Trays, PlateRefusesADishThePoolCannotMake) {
    auto* plate = Plate("Plate");
    pool->missing = {9};
    Frames(2);
    EXPECT_FALSE(plate->StoreCookedFood(9));
    EXPECT_FALSE(plate->activeFood);
    EXPECT_FALSE(plate->boxCollider2D->enabled());
}

TEST_F(Trays, MergeKeepsTheDishWhenNoRecipeMatches) {
    auto* plate = Plate("Plate");
    // Only the sum 3 is a recipe here. Adding 4 to dish 1 gives 5, which is refused and leaves
    // dish 1 in place; adding 2 gives 3 and replaces it.
    pool->merges = {1 + 2};
    Frames(2);
    EXPECT_FALSE(plate->AddIngredient(2));  // empty plate
    plate->StoreCookedFood(1);
    EXPECT_FALSE(plate->AddIngredient(4));
    EXPECT_EQ(plate->activeFood->FoodId(), 1);
    EXPECT_TRUE(plate->AddIngredient(2));
    EXPECT_EQ(plate->activeFood->FoodId(), 3);
    // idFood keeps the id that was first stored, even after a merge. The dish now on the plate is
    // known from activeFood.
    EXPECT_EQ(plate->idFood, 1);
}

TEST_F(Trays, AutoServeLeavesAtTheNextFrameExceptOnPlate5235) {
    auto* plate = Plate("Plate");
    auto* keeper = Plate("Keeper");
    keeper->id = ServePlateController::NoAutoServePlateId;
    Frames(2);
    Activate(ItemType::AutoServe);
    plate->StoreCookedFood(2);
    keeper->StoreCookedFood(2);
    Frames(2);
    EXPECT_TRUE(plate->activeFood);  // nobody wants it yet
    // Two customers want the dish, so one is still waiting after the first plate has served. The
    // keeper therefore holds its dish because of its id, not for lack of a customer.
    customers->wanted = {2, 2};
    Frames(1);
    EXPECT_FALSE(plate->activeFood);
    EXPECT_TRUE(keeper->activeFood);
    EXPECT_EQ(customers->served, std::vector<int>{2});
}

TEST_F(Trays, CocktailPlateHidesItsPicturesWhileItHoldsTheCocktail) {
    auto* plate = Plate("Cocktail");
    plate->id = ServePlateController::CocktailPlateId;
    // The renderers and sprites are set before the first frames, because the plate picks its
    // starting picture, plate_1, during them.
    plate->dish = plate->gameObject()->AddComponent<engine::SpriteRenderer>();
    plate->imgTrcCoktail = engine::GameObject::Create("Glass", plate->gameObject())->AddComponent<engine::SpriteRenderer>();
    plate->dishSprites = {"plate_1", "plate_2", "plate_3"};
    Frames(2);
    EXPECT_EQ(plate->dish->sprite, "plate_1");
    plate->StoreCookedFood(1000);
    EXPECT_FALSE(plate->dish->enabled());
    EXPECT_FALSE(plate->imgTrcCoktail->enabled());
    customers->wanted = {1000};
    // One tap is enough, since the cocktail is wanted; both pictures must come back once it has
    // gone.
    plate->ServeFood();
    EXPECT_TRUE(plate->dish->enabled());
    EXPECT_TRUE(plate->imgTrcCoktail->enabled());
}

TEST_F(Trays, HolderFeedsTheFirstActiveStationThatTakesIt) {
    auto* busy = MakeStation<BreadMachine>("Busy", 1);
    auto* unbought = MakeStation<BreadMachine>("Unbought", 1);
    auto* free = MakeStation<BreadMachine>("Free", 1);
    unbought->gameObject()->SetActive(false);
    auto* holder = Holder(1, {busy, unbought, free});
    Frames(2);
    // The first station is filled directly, not through the holder, so the click count still
    // starts at 0 for the holder's own taps.
    busy->FillIngredent();
    holder->AddIngredient();
    // The switched-off station comes before the free one in the list and would have room, so this
    // shows that being inactive is what makes the holder pass over it.
    EXPECT_EQ(unbought->state, MachineStates::Standby);
    EXPECT_EQ(free->state, MachineStates::Working);
    EXPECT_EQ(engine::Audio::PlayCount("click"), 1);
    holder->AddIngredient();  // every station busy: pop and click only
    EXPECT_EQ(engine::Audio::PlayCount("click"), 2);
    EXPECT_EQ(holder->spriteRenderer->sprite, "tray_1");
}

TEST_F(Trays, LockedHolderShowsNoPictureAndIgnoresTaps) {
    auto* station = MakeStation<BreadMachine>("Bread", 16);
    auto* holder = Holder(16, {station});  // ingredient 16 unlocks at level 9
    Frames(2);
    EXPECT_FALSE(holder->isIngredientUnlocked);
    EXPECT_FALSE(holder->gameObject()->GetChild(0)->activeSelf());
    // The count is compared before and after the tap rather than with zero, so tweens already
    // running do not matter.
    const int tweens = engine::Tweens::ActiveCount();
    holder->AddIngredient();
    EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);
    EXPECT_EQ(engine::Audio::PlayCount("click"), 0);
    // The station is active and idle, so the lock alone keeps the ingredient out.
    EXPECT_EQ(station->state, MachineStates::Standby);
}

TEST_F(Trays, ToppingMergesIntoTheFirstActivePlateThatAccepts) {
    auto* empty = Plate("Empty");
    auto* full = Plate("Full");
    pool->merges = {1 + 8};
    auto* topping = Topping(8, {empty, full});
    Frames(2);
    full->StoreCookedFood(1);
    // The empty plate is asked first and refuses, as there is no dish to merge with. The search
    // goes on to the second plate, where 1 + 8 makes dish 9.
    topping->AddIngredient();
    EXPECT_TRUE(topping->canAddIngredient);
    EXPECT_EQ(full->activeFood->FoodId(), 9);
    EXPECT_FALSE(empty->activeFood);
}

TEST_F(Trays, RefusedToppingPointsAtWhatComesFirst) {
    auto* plate = Plate("Plate");
    auto* cheese = Topping(4, {plate});
    auto* sauce = Topping(2, {plate});
    auto* jam = Topping(8, {plate});
    jam->priorityIngredient = {cheese, sauce};
    auto* holder = Holder(1, {});
    auto* berry = Topping(16, {plate});
    berry->ingredientHolders = holder;
    // Vibration is switched on because the test counts one vibration for each object that hops.
    audio->SetVibration(true);
    Frames(2);

    plate->StoreCookedFood(1);  // no recipe takes the jam
    jam->AddIngredient();
    EXPECT_FALSE(jam->canAddIngredient);
    EXPECT_EQ(engine::Audio::VibrationCount(), 2);  // both priority toppings hop
    // A hop is an animation, so a few frames must pass before the position shows it.
    Frames(3);
    EXPECT_LT(cheese->transform().localPosition.z, -1.0f);  // hopping

    // Without priority toppings: the holder hops while the plate holds a dish...
    cheese->priorityIngredient.clear();
    cheese->ingredientHolders = holder;
    cheese->AddIngredient();
    // One more than the two before: just the holder hops this time, not the plate.
    EXPECT_EQ(engine::Audio::VibrationCount(), 3);
    Frames(3);
    EXPECT_LT(holder->transform().localPosition.z, -1.0f);  // hopping

    // ...and the empty plate hops once it is empty.
    plate->activeFood->DisposeFood();
    plate->activeFood.reset();
    Seconds(1);
    // The same topping with the same holder now points at the plate, so the hint depends on
    // whether the plate holds a dish.
    cheese->AddIngredient();
    Frames(3);
    EXPECT_LT(plate->transform().localPosition.z, -1.0f);  // hopping
}

TEST_F(Trays, ToppingWithNoActivePlateOnlyPops) {
    auto* plate = Plate("Plate");
    plate->gameObject()->SetActive(false);
    auto* topping = Topping(8, {plate});
    Frames(2);
    topping->AddIngredient();
    // The flag stays true although nothing was merged: it turns false on a refusal by a plate, and
    // here no active plate was there to refuse.
    EXPECT_TRUE(topping->canAddIngredient);
    EXPECT_EQ(engine::Audio::VibrationCount(), 0);
}

class TrashBin : public KitchenTest {
protected:
    TrashBin() { bus->AddSubcriber(CookingMessageType::OnConditionViolate, &violations); }
    // The bus holds the address of a member, so the recorder is taken off here, before the members
    // and then the base fixture are destroyed.
    ~TrashBin() override { bus->RemoveSubcriber(CookingMessageType::OnConditionViolate, &violations); }
    Recorder violations;
};

TEST_F(TrashBin, NoThrownDishLevelsReportAtMostOncePerQuarterSecond) {
    // The first toss comes two frames after the start and is silent. Toss 6, 0.5 s later, reports;
    // toss 7 follows after 0.2 s and is held back; toss 8 comes 0.5 s after the last report and
    // reports again. All four are still recorded as thrown.
    SetCondition(2);
    Frames(2);
    bin->TossTrash(5);  // within 0.25 s of the bin's start: no report
    EXPECT_TRUE(violations.heard.empty());
    Seconds(0.5);
    bin->TossTrash(6);
    Seconds(0.2);
    bin->TossTrash(7);
    ASSERT_EQ(violations.heard.size(), 1u);
    // The message carries three values in a fixed order: the condition, a position and the bin
    // that sent it. Listeners read them by index.
    const auto& data = *violations.heard[0].data;
    EXPECT_EQ(std::get<int>(data[0]), 2);
    EXPECT_EQ(std::get<engine::Vec3>(data[1]), (engine::Vec3{5, -3, 0}));
    EXPECT_EQ(std::get<engine::Ref<engine::Object>>(data[2]).get(), static_cast<engine::Object*>(bin));
    Seconds(0.3);
    bin->TossTrash(8);
    EXPECT_EQ(violations.heard.size(), 2u);
    EXPECT_EQ(hooks->thrown, (std::vector<int>{5, 6, 7, 8}));
}

TEST_F(TrashBin, OtherLevelsAndStoppedPlayOnlyRecord) {
    Frames(2);
    // A second passes first, so the quarter-second limit cannot be what keeps the bin silent.
    Seconds(1);
    bin->TossTrash(5);
    SetCondition(2);
    hooks->playing = false;
    bin->TossTrash(6);
    EXPECT_TRUE(violations.heard.empty());
    EXPECT_EQ(hooks->thrown, (std::vector<int>{5, 6}));
}

}  // namespace
