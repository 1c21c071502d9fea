// The stations that cook by themselves: the shaker's positions, the one-plate and batch fill rules,
// a locked station, the instant-cook cycle, the tap that serves from the station, and work times
// divided by the level.
#include "core/ItemType.h"
#include "engine/Preferences.h"
#include "stations/CoktailMachineController.h"
#include "stations/GreenTeaMachine.h"
#include "stations/KachangMachine.h"
#include "stations/KouchaMachineController.h"
#include "stations/ServePlateController.h"
#include "tests/stations/KitchenFixture.h"

using namespace jambry;
using stationtest::KitchenTest;

namespace {

// A kitchen whose first restaurant also holds station 150. Tests build their stations through
// Station and then step frames; nothing cooks before the first Frames call.
class AutoCycle : public KitchenTest {
protected:
    // The record goes in before any test body runs, so a station given id 150 finds it when it
    // starts. Its unlock value of 5 is what the locked-station test relies on, and its longest
    // work time is 5 s.
    AutoCycle() {
        MachineData locked;
        locked.id = 150;
        locked.unlock = 5;
        locked.workTimes = {5, 4, 3};
        dc->restaurantDatas[0].machines.push_back(locked);
    }
    // Id and plates are set before the caller steps a frame, because the stations show their
    // plates and work out their work time at start. Each plate gets its own x, so plate 1 sits at
    // (1, -2, 0) and a test can tell from a station's position which plate it stands at.
    template <class T>
    T* Station(int id, int plateCount, engine::Vec3 at = {}) {
        auto* m = MakeStation<T>("Station", 7, at);
        m->id = id;
        for (int i = 0; i < plateCount; ++i) {
            auto* obj = engine::GameObject::Create("Plate" + std::to_string(i));
            obj->transform().localPosition = {static_cast<float>(i), -2, 0};
            m->plates.emplace_back(obj->AddComponent<ServePlateController>());
        }
        return m;
    }
    // The index is not checked, so it must lie below the plateCount given to Station.
    static ServePlateController* PlateOf(AutoCycleMachine* m, int i) { return m->plates[static_cast<size_t>(i)].get(); }
    static bool Full(AutoCycleMachine* m, int i) { return static_cast<bool>(PlateOf(m, i)->activeFood); }
};

// Needs no kitchen: the position follows from level and plate index alone. Levels 1 and 2 have
// places for plates 0 and 1, level 3 also for plate 2, and levels 0 and 4 have none. The depth
// differs slightly between the levels, hence the full table.
TEST(ShakerPositions, FollowTheLevelAndThePlateIndex) {
    CoktailMachineController shaker;
    struct Case {
        int level, plate;
        bool moves;
        engine::Vec3 at;
    } cases[] = {
        {1, 0, true, {-5.9f, -3.41f, -0.03f}},   {1, 1, true, {-5.44f, -2.51f, -0.03f}},
        {2, 0, true, {-5.9f, -3.41f, -0.041f}},  {2, 1, true, {-5.44f, -2.51f, -0.04f}},
        {3, 0, true, {-5.9f, -3.41f, -0.041f}},  {3, 1, true, {-5.44f, -2.51f, -0.04f}},
        {3, 2, true, {-4.93f, -1.61f, -0.036f}}, {1, 2, false, {}},
        {2, 2, false, {}},                       {4, 0, false, {}},
        {0, 0, false, {}},
    };
    for (const auto& c : cases) {
        // The 99s are a marker: a refused pair must return false and also leave the caller's
        // vector as it was.
        engine::Vec3 at{99, 99, 99};
        EXPECT_EQ(shaker.ShakePosition(c.level, c.plate, at), c.moves) << c.level << "/" << c.plate;
        if (c.moves) EXPECT_EQ(at, c.at) << c.level << "/" << c.plate;
        else EXPECT_EQ(at, (engine::Vec3{99, 99, 99}));
    }
}

TEST_F(AutoCycle, ShakerAtLevelThreeFillsThreePlatesAtTheirPositionsAndGoesHome) {
    dc->SetMachineLevel(101, 3);
    auto* shaker = Station<CoktailMachineController>(101, 3, {1, 1, 0});
    Frames(2);
    ASSERT_EQ(shaker->state, MachineStates::Working);
    EXPECT_FLOAT_EQ(shaker->workDuration, 1.0f);  // work time 3 s at level 3, divided by 3
    const engine::Vec3 expected[] = {{-5.9f, -3.41f, -0.041f}, {-5.44f, -2.51f, -0.04f}, {-4.93f, -1.61f, -0.036f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shaker->plateIndex, i);
        EXPECT_EQ(shaker->transform().localPosition, expected[i]) << i;
        // 1 s of work plus 0.15 s for the hand-over. The next pass then finds the shaker already
        // at the following plate, so the index and position checks at the top of the loop also
        // prove the move.
        Seconds(1.15);
        EXPECT_TRUE(Full(shaker, i)) << i;
    }
    Frames(2);
    EXPECT_EQ(shaker->state, MachineStates::Standby);
    EXPECT_EQ(shaker->transform().localPosition, (engine::Vec3{1, 1, 0}));  // home once every plate is full
    EXPECT_EQ(pool->made, 3);
}

TEST_F(AutoCycle, ShakerShakesItsFirstDrinkThenStirsOnItsSkeletonsRotEvent) {
    auto* shaker = Station<CoktailMachineController>(101, 1);
    // The skeleton data has to be in place before the first frames, since the skin and the shake
    // are expected on it right after them.
    shaker->GetComponent<engine::SkeletonAnimation>()->SetSkeletonDataAsset("shaker");
    Frames(2);
    ASSERT_EQ(shaker->state, MachineStates::Working);
    EXPECT_EQ(shaker->GetComponent<engine::SkeletonAnimation>()->skinName(), "LV1");
    EXPECT_EQ(Anim(shaker), "shake");
    // The flag is already true while the shake still plays, so it marks the shake as used up, not
    // as finished.
    EXPECT_TRUE(shaker->isShakeDone);
    Seconds(0.8);  // the shake's "rot" event
    EXPECT_EQ(Anim(shaker), "rot");
}

TEST_F(AutoCycle, OnePlateStationFillsPlateZeroThenPlateOne) {
    dc->SetMachineLevel(100, 2);  // two plates, work time 4 / 2
    auto* koucha = Station<KouchaMachineController>(100, 2);
    Frames(2);
    ASSERT_EQ(koucha->state, MachineStates::Working);
    EXPECT_EQ(koucha->plateIndex, 0);
    EXPECT_EQ(koucha->transform().localPosition, PlateOf(koucha, 0)->transform().localPosition);
    Seconds(2.15);
    EXPECT_TRUE(Full(koucha, 0));
    EXPECT_FALSE(Full(koucha, 1));
    // The second cycle starts without a tap as soon as plate 0 has its dish.
    EXPECT_EQ(koucha->plateIndex, 1);
    EXPECT_EQ(koucha->state, MachineStates::Working);
    Seconds(2.15);
    EXPECT_TRUE(Full(koucha, 1));
    // Longer than another whole cycle of 2 s, so a station that failed to stop would show up as a
    // third dish in the count below.
    Seconds(3);
    EXPECT_EQ(koucha->state, MachineStates::Standby);  // stops with every plate full
    EXPECT_EQ(pool->made, 2);
}

TEST_F(AutoCycle, BatchFillsTheTwoEmptyPlatesOfThreeInOneCycle) {
    dc->SetMachineLevel(100, 3);  // three plates, work time 3
    auto* tea = Station<GreenTeaMachine>(100, 3);
    Frames(1);  // started: plates shown
    // The middle plate is the one taken, so the batch has to skip a full plate between two empty
    // ones instead of filling from the front.
    ASSERT_TRUE(PlateOf(tea, 1)->StoreCookedFood(7));
    Frames(1);
    ASSERT_EQ(tea->state, MachineStates::Working);
    Seconds(3.15);
    EXPECT_TRUE(Full(tea, 0));
    EXPECT_TRUE(Full(tea, 1));
    EXPECT_TRUE(Full(tea, 2));
    EXPECT_EQ(pool->made, 3);  // one before, two from the batch
    Seconds(5);
    EXPECT_EQ(tea->state, MachineStates::Standby);
    EXPECT_EQ(pool->made, 3);
}

TEST_F(AutoCycle, ALockedStationHidesItsPlatesAndNeverStarts) {
    auto* tea = Station<GreenTeaMachine>(150, 2);
    auto* koucha = Station<KouchaMachineController>(150, 2);
    Frames(3);
    // Twice the longest work time of station 150, so a cycle started by mistake would have
    // delivered by now.
    Seconds(10);
    for (AutoCycleMachine* m : {static_cast<AutoCycleMachine*>(tea), static_cast<AutoCycleMachine*>(koucha)}) {
        EXPECT_FALSE(m->isMachineUnlock);
        EXPECT_EQ(m->state, MachineStates::Standby);
        for (auto& p : m->plates) EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_NE(Anim(m), "lv1");
    }
    EXPECT_EQ(pool->made, 0);
}

TEST_F(AutoCycle, InstantCookMakesACycleOfSixHundredthsPlusTheHandOver) {
    Activate(ItemType::Instant_Cook);
    auto* tea = Station<GreenTeaMachine>(100, 1);
    Frames(2);
    ASSERT_EQ(tea->state, MachineStates::Working);
    EXPECT_FLOAT_EQ(tea->workDuration, 0.06f);
    // Work and hand-over end at about 0.06 + 0.1 = 0.16 s. The check at 0.12 s falls inside the
    // hand-over, the one at 0.19 s after it.
    Seconds(0.12);  // the work is done, the 0.1 s hand-over runs
    EXPECT_EQ(tea->state, MachineStates::Completed);
    EXPECT_FALSE(Full(tea, 0));
    Seconds(0.07);
    EXPECT_TRUE(Full(tea, 0));
}

TEST_F(AutoCycle, TapOnTheShakerServesTheFirstFilledPlateOnlyToAWaitingCustomer) {
    dc->SetMachineLevel(101, 2);
    auto* shaker = Station<CoktailMachineController>(101, 2);
    shaker->foodServeSfx = "pour";
    Frames(2);
    Seconds(5);
    ASSERT_TRUE(Full(shaker, 0));
    ASSERT_TRUE(Full(shaker, 1));
    // A true result only says that the tap reached the station, not that anything was served; the
    // plates have to be checked separately.
    ASSERT_TRUE(TapStation(shaker));
    EXPECT_TRUE(Full(shaker, 0));  // nobody wants a cocktail
    customers->wanted = {7};
    ASSERT_TRUE(TapStation(shaker));
    EXPECT_EQ(customers->served, std::vector<int>{7});
    EXPECT_FALSE(Full(shaker, 0));
    EXPECT_TRUE(Full(shaker, 1));
    EXPECT_EQ(engine::Audio::PlayCount("pour"), 1);
    EXPECT_EQ(shaker->plateIndex, 0);  // the emptied plate is refilled in the frame of the tap
    EXPECT_EQ(shaker->state, MachineStates::Working);

    bus->SendMessage(Message(CookingMessageType::OnGameEnd));
    customers->wanted = {7};
    // The tap still lands and a customer wants the dish, yet plate 1 keeps it: the end of the
    // level alone blocks serving.
    ASSERT_TRUE(TapStation(shaker));  // the level is over
    EXPECT_TRUE(Full(shaker, 1));
}

// Koucha divides its work time by the level: 5 / 1, 4 / 2, 3 / 3. A trial raises only the divisor,
// giving 3 / 4 = 0.75, while the work time stays that of level 3. The tea batch uses the undivided
// 5, 4 and 3.
TEST_F(AutoCycle, OnePlateWorkTimesAreDividedByTheLevelAndTrialsCount) {
    struct Case {
        int level;
        bool trial;
        float koucha, tea;
    } cases[] = {{1, false, 5, 5}, {2, false, 2, 4}, {3, false, 1, 3}, {3, true, 0.75f, 3}};
    for (const auto& c : cases) {
        // Level and trial mark are set before the stations are built, because the durations are
        // read after a single frame.
        dc->SetMachineLevel(100, c.level);
        engine::PlayerPrefs::SetInt("IsTrialMachine100", c.trial ? 1 : 0);
        auto* koucha = Station<KouchaMachineController>(100, 1);
        auto* tea = Station<GreenTeaMachine>(100, 1);
        Frames(1);
        EXPECT_FLOAT_EQ(koucha->workDuration, c.koucha) << c.level << c.trial;
        EXPECT_FLOAT_EQ(tea->workDuration, c.tea) << c.level << c.trial;
        engine::Destroy(koucha->gameObject());
        engine::Destroy(tea->gameObject());
        // Lets the destroyed pair go before the next case builds stations with the same names and
        // id.
        Frames(1);
    }
}

// The two levels differ on purpose, 2 for the station and 3 for ingredient 7, so mixing them up
// would swap the skins and fail.
TEST_F(AutoCycle, KachangSkinsItsBodyByStationLevelAndItsBowlByIngredientLevel) {
    dc->SetMachineLevel(100, 2);
    dc->SetIngredientLevel(7, 3);
    auto* bodyObj = engine::GameObject::Create("Body");
    bodyObj->AddComponent<engine::SkeletonAnimation>();
    auto* body = bodyObj->AddComponent<MachineAnimationController>();
    auto* kachang = Station<KachangMachine>(100, 1);
    kachang->machineBody = body;
    Frames(2);
    EXPECT_EQ(bodyObj->GetComponent<engine::SkeletonAnimation>()->skinName(), "2");
    EXPECT_EQ(kachang->GetComponent<engine::SkeletonAnimation>()->skinName(), "3");
    EXPECT_EQ(Anim(kachang), "lv1");
}

}  // namespace
