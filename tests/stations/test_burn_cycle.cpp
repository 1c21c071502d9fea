// The burn-timer cycle of the stations: cook, ready, warning dial, burn, double-tap toss, second
// chance, boosters and the differences of the station kinds.
#include "core/ItemType.h"
#include "stations/BreadMachine.h"
#include "stations/CroissantMachine.h"
#include "stations/LobsterMachine.h"
#include "stations/SashimiMachineController.h"
#include "stations/SausageMachine.h"
#include "stations/ServePlateController.h"
#include "stations/WhippedCreamMachine.h"
#include "stations/CakeMachine.h"
#include "stations/GrillPorkMachine.h"
#include "stations/StewchickenMachine.h"
#include "stations/WaffleMachine.h"
#include "stations/PizzaMachine.h"
#include "engine/Input.h"
#include "engine/Tween.h"
#include "tests/stations/KitchenFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

using namespace jambry;
using stationtest::KitchenTest;
using stationtest::Recorder;

namespace {

// One bread station at (2, 3, 0) cooking food 1, with a single empty plate, already past its start
// when a test body begins. Positions reported one unit above the station therefore read (2, 4, 0).
class BurnCycle : public KitchenTest {
protected:
    BurnCycle() {
        station = MakeStation<BreadMachine>("Bread", 1, {2, 3, 0});
        plate = MakePlate("Plate");
        // The plate is handed over before the frames below, so the station has it when it starts.
        station->plates = {plate};
        Frames(2);  // Start
    }
    ServePlateController* MakePlate(const std::string& name) {
        auto* obj = engine::GameObject::Create(name);
        engine::TapArea::Box(obj, {1, 1});
        return obj->AddComponent<ServePlateController>();
    }
    MachineClockController* Clock() { return station->activeClock.get(); }
    // Dial 0 shows the cooking, 1 the ready dish's countdown and 2 the warning. While
    // currentActiveClock is -1 no dial is active, and that value must not be passed in here.
    float Fill(int dial) { return Clock()->clockFillLayers[static_cast<size_t>(dial)]->fillAmount(); }

    BreadMachine* station = nullptr;
    ServePlateController* plate = nullptr;
};

// Follows one dish through its whole life: 5 s of cooking, 15 s until it burns with the warning
// from three quarters on, then the double tap that throws it away. The waits add up, so changing
// one shifts the later checks.
TEST_F(BurnCycle, CooksWarnsBurnsAndIsTossedByASecondTapWithinHalfASecond) {
    Recorder burns;
    // The bus is given the address of a local object, which is why the recorder is taken off again
    // at the end of the test.
    bus->AddSubcriber(CookingMessageType::OnFoodBurned, &burns);
    ASSERT_EQ(station->workDuration, 5.0f);  // the station's configured work time
    ASSERT_TRUE(station->FillIngredent());
    EXPECT_FALSE(station->FillIngredent());  // one dish at a time
    EXPECT_EQ(Anim(station), "lv1");
    EXPECT_FALSE(station->boxCollider2D->enabled());

    // Half of the 5 s work time, so the cooking dial should stand at about 0.5.
    Seconds(2.5);
    EXPECT_EQ(station->state, MachineStates::Working);
    EXPECT_EQ(Clock()->currentActiveClock, 0);
    EXPECT_NEAR(Fill(0), 0.5f, 0.02f);

    // 2.5 + 2.6 = 5.1 s, just past the work time. About 0.1 s of the burn countdown is therefore
    // already used when the next wait begins.
    Seconds(2.6);
    ASSERT_EQ(station->state, MachineStates::Completed);
    EXPECT_EQ(station->burnTime, 15.0f);
    EXPECT_EQ(Anim(station), "lv2");
    EXPECT_TRUE(station->boxCollider2D->enabled());
    EXPECT_EQ(Clock()->currentActiveClock, 1);

    Seconds(11.0);  // 11 of 15 s: below three quarters
    EXPECT_EQ(Clock()->currentActiveClock, 1);
    Seconds(0.5);  // past 11.25 s: the warning dial
    EXPECT_EQ(Clock()->currentActiveClock, 2);
    EXPECT_TRUE(burns.heard.empty());

    // 0.1 + 11 + 0.5 + 3.6 = 15.2 s since the dish was ready, just past the burn time of 15 s.
    Seconds(3.6);
    ASSERT_EQ(station->state, MachineStates::Burned);
    EXPECT_EQ(Anim(station), "lv3");
    EXPECT_EQ(Clock()->currentActiveClock, -1);
    EXPECT_EQ(hooks->burned, std::vector<int>{1});
    ASSERT_EQ(burns.heard.size(), 1u);
    const auto& data = *burns.heard[0].data;
    EXPECT_EQ(std::get<int>(data[0]), 0);
    // The message carries a point one unit above the station, not the station's own position (2,
    // 3, 0).
    EXPECT_EQ(std::get<engine::Vec3>(data[1]), (engine::Vec3{2, 4, 0}));
    EXPECT_EQ(std::get<engine::Ref<engine::Object>>(data[2]).get(), static_cast<engine::Object*>(station));

    // Taps further apart than 0.5 s keep re-arming the window; two close ones throw the dish away.
    ASSERT_TRUE(TapStation(station));
    // With the first tap at 0 s, the second at 0.6 s comes too late and opens a new window. The
    // third at 0.9 s is only 0.3 s after the second and completes the pair.
    Seconds(0.6);
    ASSERT_TRUE(TapStation(station));
    EXPECT_EQ(station->state, MachineStates::Burned);
    Seconds(0.3);
    ASSERT_TRUE(TapStation(station));
    EXPECT_EQ(station->state, MachineStates::Standby);
    EXPECT_EQ(Anim(station), "idle");
    EXPECT_EQ(hooks->thrown, std::vector<int>{1});
    EXPECT_FALSE(plate->activeFood);
    bus->RemoveSubcriber(CookingMessageType::OnFoodBurned, &burns);
}

TEST_F(BurnCycle, ATapOnTheStationPopsItAndHandsTheDishOver) {
    EXPECT_FALSE(engine::Input::Tap("Bread"));  // empty: its tap area is off
    station->FillIngredent();
    Seconds(5.1);
    ASSERT_TRUE(engine::Input::Tap("Bread"));
    // Few enough frames to catch the pop while it runs: x is still enlarged while z stays at 1.
    // The wait below lets the scale settle back to one.
    Frames(3);
    EXPECT_EQ(station->state, MachineStates::Standby);
    ASSERT_TRUE(plate->activeFood);
    EXPECT_GT(station->transform().localScale.x, 1.0f);
    EXPECT_EQ(station->transform().localScale.z, 1.0f);
    Seconds(0.5);
    EXPECT_EQ(station->transform().localScale, engine::Vec3::One());
}

// Only the bus message is replaced. The burned hook still gets the food id, so both ways of
// reporting have to be checked.
TEST_F(BurnCycle, ConditionOneLevelsReportTheViolationInsteadOfTheBurnMessage) {
    SetCondition(1);
    Recorder burns;
    bus->AddSubcriber(CookingMessageType::OnFoodBurned, &burns);
    station->FillIngredent();
    // 5 s of cooking and 15 s of burn time, each with 0.1 s to spare.
    Seconds(5.1 + 15.1);
    ASSERT_EQ(station->state, MachineStates::Burned);
    EXPECT_EQ(hooks->violations, std::vector<engine::Vec3>{engine::Vec3(2, 4, 0)});
    EXPECT_EQ(hooks->burned, std::vector<int>{1});
    EXPECT_TRUE(burns.heard.empty());
    bus->RemoveSubcriber(CookingMessageType::OnFoodBurned, &burns);
}

TEST_F(BurnCycle, ReadyDishGoesToTheFirstActivePlateThatTakesIt) {
    auto* locked = MakePlate("Locked");
    auto* second = MakePlate("Second");
    locked->gameObject()->SetActive(false);
    station->plates = {plate, locked, second};
    Frames(2);
    // Food 7 differs from the bread's food 1, so the ids below show that this plate kept its own
    // dish and the bread went elsewhere.
    ASSERT_TRUE(plate->StoreCookedFood(7));  // the first plate is taken

    station->FillIngredent();
    Seconds(5.1);
    ASSERT_EQ(station->state, MachineStates::Completed);
    EXPECT_TRUE(station->ServeFood());
    EXPECT_EQ(station->state, MachineStates::Standby);
    // The inactive plate comes before the second one in the list and is empty, so only its being
    // inactive can have made the station pass it over.
    EXPECT_FALSE(locked->activeFood);
    ASSERT_TRUE(second->activeFood);
    EXPECT_EQ(second->activeFood->FoodId(), 1);
    EXPECT_EQ(plate->activeFood->FoodId(), 7);

    // With every plate full the dish stays and its countdown goes on.
    station->FillIngredent();
    Seconds(5.1);
    EXPECT_FALSE(station->ServeFood());
    EXPECT_EQ(station->state, MachineStates::Completed);
    const float left = station->timeRemain;
    Seconds(1);
    EXPECT_LT(station->timeRemain, left);
}

TEST_F(BurnCycle, SecondChanceRestoresTheFullBurnCountdown) {
    station->FillIngredent();
    Seconds(5.1 + 14.5);
    ASSERT_EQ(station->state, MachineStates::Completed);
    // First use is on a dish that has not burned yet, with roughly 0.4 s left: the state stays
    // Completed and the countdown goes back to 15 s instead of being extended.
    station->BackToWorkingStatus();
    EXPECT_EQ(station->timeRemain, 15.0f);
    Seconds(15.1);
    ASSERT_EQ(station->state, MachineStates::Burned);
    // From Burned the call has more to restore: the state, the ready animation and the tap area as
    // well as the countdown.
    station->BackToWorkingStatus();
    EXPECT_EQ(station->state, MachineStates::Completed);
    EXPECT_EQ(Anim(station), "lv2");
    EXPECT_TRUE(station->boxCollider2D->enabled());
    EXPECT_EQ(station->timeRemain, 15.0f);
}

TEST_F(BurnCycle, BoostersInstantCookAndAntiOverCook) {
    auto* effect = engine::GameObject::Create("AntiEffect");
    effect->SetActive(false);
    station->antiOverCookEffect = effect;
    // Both boosters are switched on after the station has started and still apply, since filling
    // it sets the short work time and shows the effect.
    Activate(ItemType::Instant_Cook);
    Activate(ItemType::Anti_OverCook);
    station->FillIngredent();
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(station->workDuration, 0.06f);
    Frames(4);
    ASSERT_EQ(station->state, MachineStates::Completed);
    // With the anti-burn booster there is no countdown to show, so no dial is active although the
    // dish is ready.
    EXPECT_EQ(station->activeClock->currentActiveClock, -1);
    // Twice the normal burn time of 15 s.
    Seconds(30);
    EXPECT_EQ(station->state, MachineStates::Completed);  // never burns
    ASSERT_TRUE(TapStation(station));
    EXPECT_EQ(station->state, MachineStates::Standby);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(station->workDuration, 0.06f);  // kept for the next dish
}

TEST_F(BurnCycle, GameEndFreezesTheStation) {
    station->FillIngredent();
    Seconds(1);
    bus->SendMessage(Message(CookingMessageType::OnGameEnd));
    // Taken after the message, with about 4 s of cooking left. The 10 s below would finish the
    // dish if the clock still ran.
    const float left = station->timeRemain;
    Seconds(10);
    EXPECT_EQ(station->state, MachineStates::Working);
    EXPECT_EQ(station->timeRemain, left);
    EXPECT_EQ(station->GetComponent<engine::SkeletonAnimation>()->state().timeScale, 0.0f);
    EXPECT_FALSE(TapStation(station));  // a frozen station at work takes no tap: no pop
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

// A station whose restaurant gives it no work time must not divide by zero in its clock.
TEST_F(BurnCycle, WorkTimeZeroFillsTheClockWithoutDividingByZero) {
    auto* free = MakeStation<SashimiMachineController>("Sashimi", 2);
    // The id must change before the frames below, because the work time is looked up when the
    // station starts.
    free->id = 999;  // no record in the restaurant: work time 0
    Frames(2);
    ASSERT_EQ(free->workDuration, 0.0f);
    free->FillIngredent();
    // The cutting speed is normally 8 divided by the work time, so a duration of 0 needs its own
    // answer, which is normal speed.
    EXPECT_EQ(SashimiMachineController::CuttingTimeScale(free->workDuration), 1.0f);
    EXPECT_TRUE(std::isfinite(free->GetComponent<engine::SkeletonAnimation>()->state().GetCurrent(0)->timeScale));
    Frames(1);
    EXPECT_EQ(free->state, MachineStates::Completed);
    Frames(1);
    EXPECT_EQ(free->state, MachineStates::Completed);
    // Puts the station back to work with nothing left of a work time of 0, so the next frame has
    // to draw the dial from 0 out of 0. It must come out full, not as an invalid number.
    free->timeRemain = 0;
    free->state = MachineStates::Working;
    Frames(1);
    EXPECT_EQ(free->activeClock->clockFillLayers[0]->fillAmount(), 1.0f);
}

}  // namespace

// Second chance on every plate station kind, including those whose own second chance used to do
// nothing: a burned dish comes back ready with its full countdown.
template <class T>
class SecondChance : public KitchenTest {};
using PlateStations = ::testing::Types<BreadMachine, WhippedCreamMachine, SashimiMachineController, CakeMachine,
                                       WaffleMachine, LobsterMachine, CroissantMachine, StewchickenMachine,
                                       GrillPorkMachine, SausageMachine>;
// The test below is built and run once for each type in the list, so a new plate station gets the
// same check by being added there.
TYPED_TEST_SUITE(SecondChance, PlateStations);

TYPED_TEST(SecondChance, BurnedDishComesBackReadyWithItsFullBurnTime) {
    // The base class depends on the type parameter, so inherited members are found only through
    // this->, and the template keyword lets the compiler read the angle bracket as an argument
    // list.
    auto* station = this->template MakeStation<TypeParam>("Station", 1);
    this->Frames(2);
    ASSERT_TRUE(station->FillIngredent());
    this->Seconds(5.1 + 15.1);
    ASSERT_EQ(station->state, MachineStates::Burned);
    station->BackToWorkingStatus();
    EXPECT_EQ(station->state, MachineStates::Completed);
    EXPECT_EQ(station->timeRemain, station->burnTime);
    EXPECT_EQ(station->burnTime, 15.0f);
    // Together with the 1.1 s below this makes 15.1 s. Still ready at 14 s and burned after 15 s
    // shows that the whole countdown was given back.
    this->Seconds(14.0);
    EXPECT_EQ(station->state, MachineStates::Completed);
    this->Seconds(1.1);
    EXPECT_EQ(station->state, MachineStates::Burned);
}

namespace {

// Station has to be public: the test body is a derived class that takes the method's address
// through BurnTimes, which protected access would not allow.
class BurnTimes : public KitchenTest {
public:
    // A station of the kind, built in a chapter-2 kitchen (where the player tier counts).
    template <class T>
    BurnTimerMachine* Station() {
        auto* m = MakeStation<T>("Station", 1);
        // The oven refuses a food that is not on its list, so it needs one before it can be
        // filled. The branch is dropped at compile time for the other kinds, which need not have
        // these fields.
        if constexpr (std::is_same_v<T, PizzaMachine>) {
            m->cookableFoodIds = {1};
            m->activeFoodId = 1;
        }
        return m;
    }
};

// One row per station kind: how to build it, and the burn time in seconds expected for player
// tiers -1, 0 and 1. The builder is a member pointer, so it is called on the running test.
struct TierCase {
    const char* name;
    BurnTimerMachine* (BurnTimes::*make)();
    float novice, normal, pro;
};

TEST_F(BurnTimes, ByPlayerTierAndStationKind) {
    // A copy, not a reference, so changing the id leaves the first restaurant's record alone and
    // chapter 2 gets one of its own with the same stations.
    auto r = dc->restaurantDatas[0];
    r.id = 2;
    dc->restaurantDatas.push_back(r);
    dc->currentChapter = 2;
    const TierCase cases[] = {
        {"bread", &BurnTimes::Station<BreadMachine>, 23, 15, 12},
        {"cake", &BurnTimes::Station<CakeMachine>, 23, 15, 12},
        {"lobster", &BurnTimes::Station<LobsterMachine>, 23, 15, 23},
        {"croissant", &BurnTimes::Station<CroissantMachine>, 23, 15, 23},
        {"sashimi", &BurnTimes::Station<SashimiMachineController>, 23, 15, 12},
        {"sausage", &BurnTimes::Station<SausageMachine>, 23, 15, 12},
        {"pizza", &BurnTimes::Station<PizzaMachine>, 23, 15, 12},
    };
    for (const auto& c : cases) {
        for (int tier : {-1, 0, 1}) {
            SCOPED_TRACE(std::string(c.name) + " tier " + std::to_string(tier));
            // Set before the station is built, because the tier can already change the work time
            // at start.
            dc->gameData.playerTier = tier;
            auto* station = (this->*c.make)();
            Frames(2);  // Start
            ASSERT_TRUE(station->FillIngredent());
            // Cooking time varies with the tier, so this steps to the very frame in which the dish
            // is ready instead of waiting a fixed time. The burn time is then measured from there,
            // and the frame limit keeps a station that never finishes from hanging the test.
            for (int i = 0; i < 60 * 20 && station->state != MachineStates::Completed; ++i) Frames(1);
            ASSERT_EQ(station->state, MachineStates::Completed);
            const float expected = tier == -1 ? c.novice : tier == 1 ? c.pro : c.normal;
            EXPECT_EQ(station->burnTime, expected);
            // The dish burns when that time has run out, not before.
            Seconds(expected - 0.3);
            // For a burn time of 12 s the two checks fall at 11.7 s and 12.2 s, so a countdown of
            // the wrong length fails on one side or the other.
            EXPECT_EQ(station->state, MachineStates::Completed);
            Seconds(0.5);
            EXPECT_EQ(station->state, MachineStates::Burned);
            engine::DestroyImmediate(station->gameObject());
        }
    }
}

class PlayerTier : public KitchenTest {};

// Two kinds side by side at tier 1: the lobster keeps the long 23 s while the bread drops to 12 s.
TEST_F(PlayerTier, ReadAtCompletionFromChapterTwoOn) {
    auto r = dc->restaurantDatas[0];
    r.id = 2;
    dc->restaurantDatas.push_back(r);
    dc->currentChapter = 2;
    dc->gameData.playerTier = 1;
    auto* lobster = MakeStation<LobsterMachine>("Lobster", 1);
    auto* bread = MakeStation<BreadMachine>("Bread", 2);
    Frames(2);
    // 5.75 s, so the 6 s below are enough for the bread to be ready.
    EXPECT_FLOAT_EQ(bread->workDuration, 5 * 1.15f);
    lobster->FillIngredent();
    bread->FillIngredent();
    Seconds(6);
    EXPECT_EQ(lobster->burnTime, 23.0f);
    EXPECT_EQ(bread->burnTime, 12.0f);
}

class StationKinds : public KitchenTest {};

TEST_F(StationKinds, PotAndIronAnimateTheirBodiesThroughTheCycle) {
    // Gives a station a separate child body with its own skeleton and returns that skeleton, so
    // the body's animation can be checked apart from the station's. Called before the first
    // frames, so the body is there when the station starts.
    auto withBody = [&](auto* station) {
        auto* body = engine::GameObject::Create("Body", station->gameObject());
        auto* skeleton = body->template AddComponent<engine::SkeletonAnimation>();
        station->machineBodyAnimation = body->template AddComponent<MachineAnimationController>();
        return skeleton;
    };
    auto* stew = MakeStation<StewchickenMachine>("Stew", 1);
    auto* waffle = MakeStation<WaffleMachine>("Waffle", 2);
    auto* stewBody = withBody(stew);
    auto* waffleBody = withBody(waffle);
    Frames(2);
    stew->FillIngredent();
    waffle->FillIngredent();
    EXPECT_EQ(stewBody->CurrentAnimationName(), "lv1");
    EXPECT_EQ(Anim(stew), "lv2");
    EXPECT_EQ(waffleBody->CurrentAnimationName(), "off");
    EXPECT_EQ(Anim(waffle), "idle");
    // Only just past the work time, because the pot body's "lv2" is a passing animation that has
    // given way to "idle_2" 0.6 s later.
    Seconds(5.05);
    ASSERT_EQ(stew->state, MachineStates::Completed);
    EXPECT_EQ(stewBody->CurrentAnimationName(), "lv2");
    EXPECT_EQ(Anim(stew), "lv3");
    EXPECT_EQ(waffleBody->CurrentAnimationName(), "on");
    EXPECT_EQ(Anim(waffle), "lv2");
    Seconds(0.6);
    EXPECT_EQ(stewBody->CurrentAnimationName(), "idle_2");
    Seconds(15);
    EXPECT_EQ(Anim(stew), "lv4");
    EXPECT_EQ(Anim(waffle), "lv3");
}

TEST_F(StationKinds, SausageReportsItsOwnPositionAndShowsItsSausageOnlyWhileCooking) {
    SetCondition(1);
    auto* sausage = MakeStation<SausageMachine>("Sausage", 1, {1, 1, 0});
    // No field is pointed at this child; the station picks it up by itself, so it has to exist
    // before the first frames.
    auto* onGrill = engine::GameObject::Create("OnGrill", sausage->gameObject());
    Frames(2);
    EXPECT_FALSE(onGrill->activeSelf());
    sausage->FillIngredent();
    EXPECT_TRUE(onGrill->activeSelf());
    Seconds(20.3);
    ASSERT_EQ(sausage->state, MachineStates::Burned);
    // The sausage grill reports its own position, where the bread station reports a point one unit
    // above.
    EXPECT_EQ(hooks->violations, std::vector<engine::Vec3>{engine::Vec3(1, 1, 0)});
    // Two calls with no time between them count as the double tap that throws a burned dish away.
    sausage->ServeFood();
    sausage->ServeFood();
    EXPECT_EQ(sausage->state, MachineStates::Standby);
    EXPECT_FALSE(onGrill->activeSelf());
}

TEST_F(StationKinds, MergeStationKeepsItsDishWhenNoPlateDishMerges) {
    auto* grill = MakeStation<GrillPorkMachine>("Grill", 4);
    auto* obj = engine::GameObject::Create("Plate");
    auto* plate = obj->AddComponent<ServePlateController>();
    grill->plates = {plate};
    // The pool knows one merged dish, 5, made of food 1 on the plate and food 4 from the grill.
    // Food 2 would give 6, which is not in the set.
    pool->merges = {1 + 4};
    Frames(2);
    grill->FillIngredent();
    Seconds(5.1);
    EXPECT_FALSE(grill->ServeFood());  // empty plate
    plate->StoreCookedFood(2);
    EXPECT_FALSE(grill->ServeFood());  // 2 + 4 is no dish
    EXPECT_EQ(grill->state, MachineStates::Completed);
    plate->activeFood->DisposeFood();
    // Disposing gives up the dish, but the plate still refers to it until the reference is
    // cleared; only then is it empty for food 1.
    plate->activeFood.reset();
    plate->StoreCookedFood(1);
    EXPECT_TRUE(grill->ServeFood());
    EXPECT_EQ(plate->activeFood->FoodId(), 5);
    // The plate keeps the id of the food first stored on it, although the dish it holds is now 5.
    EXPECT_EQ(plate->idFood, 1);
}

TEST_F(StationKinds, CroissantServesWithoutAPopAndSashimiCutsAtItsWorkSpeed) {
    auto* croissant = MakeStation<CroissantMachine>("Croissant", 1);
    auto* sashimi = MakeStation<SashimiMachineController>("Sashimi", 2);
    croissant->plates = {engine::GameObject::Create("Plate")->AddComponent<ServePlateController>()};
    Frames(2);
    croissant->FillIngredent();
    Seconds(5.1);
    // Compared with the count before the tap instead of with zero, so tweens that are already
    // running do not matter.
    const int tweens = engine::Tweens::ActiveCount();
    ASSERT_TRUE(TapStation(croissant));
    EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);  // no pop
    EXPECT_EQ(croissant->state, MachineStates::Standby);  // served to the plate
    // Switched on only now, so the croissant above cooked for its normal time and just the sashimi
    // gets 0.06 s, which makes its cutting speed 8 / 0.06, about 133.
    Activate(ItemType::Instant_Cook);
    sashimi->FillIngredent();
    EXPECT_FLOAT_EQ(sashimi->GetComponent<engine::SkeletonAnimation>()->state().GetCurrent(0)->timeScale, 8 / 0.06f);
}

TEST_F(StationKinds, PizzaOvenBakesOnlyItsPizzasAndServesTheCustomerDirectly) {
    auto* oven = MakeStation<PizzaMachine>("Oven", 1000);
    // Food 31 is listed twice on purpose. The skin is the position in the list counted from 1, so
    // the last match gives "3" where the first would give "1".
    oven->cookableFoodIds = {31, 32, 31};
    Frames(2);
    oven->activeFoodId = 40;
    EXPECT_FALSE(oven->FillIngredent());
    oven->activeFoodId = 31;
    ASSERT_TRUE(oven->FillIngredent());
    EXPECT_EQ(oven->GetComponent<engine::SkeletonAnimation>()->skinName(), "3");  // last match wins
    Seconds(5.1);
    EXPECT_FALSE(oven->ServeFood());  // nobody wants it
    Activate(ItemType::AutoServe);
    Frames(3);
    EXPECT_EQ(oven->state, MachineStates::Completed);  // auto-serve does not move it either
    customers->wanted = {31};
    // No tap is made: with auto-serve on, one frame after a customer wants food 31 the oven serves
    // it, empties itself and clears its active food.
    Frames(1);
    EXPECT_EQ(oven->state, MachineStates::Standby);
    EXPECT_EQ(customers->served, std::vector<int>{31});
    EXPECT_EQ(oven->activeFoodId, 0);
}

}  // namespace
