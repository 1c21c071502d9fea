// The batch stations: which plates each kind shows at start, how long each holds a finished batch
// before the hand-over, the fryer's and the ice-cream machine's full-plate rules, the skewer units
// of the yakitori grill and taps after the level has ended.
#include "core/ItemType.h"
#include "stations/CurryMachine.h"
#include "stations/FrenchFriedMachine.h"
#include "stations/IceCreamMachine.h"
#include "stations/MisoMachineController.h"
#include "stations/ServePlateController.h"
#include "stations/StationFx.h"
#include "stations/TakoyakiMachineController.h"
#include "stations/YakitoriMachineController.h"
#include "tests/stations/KitchenFixture.h"

#include <functional>
#include <set>
#include <string>

using namespace jambry;
using stationtest::KitchenTest;

namespace {

enum class Kind { Yakitori, Takoyaki, Miso, Fryer, IceCream, Curry };
const char* Name(Kind k) {
    static const char* const names[] = {"yakitori", "takoyaki", "miso", "fryer", "ice cream", "curry"};
    return names[static_cast<int>(k)];
}

class Batch : public KitchenTest {
protected:
    static constexpr int kStation = 160;

    Batch() {
        // Unit counts differ from the level, and the station opens at level 3 of the restaurant.
        MachineData m;
        m.id = kStation;
        m.unlock = 3;
        m.workTimes = {5, 4, 3};
        m.machineCounts = {2, 3, 3};
        dc->restaurantDatas[0].machines.push_back(m);
    }

    BatchMachine* Make(Kind k, int plateCount = 3) {
        BatchMachine* m = nullptr;
        // Side by side, as in a kitchen, so that a tap reaches the one aimed at.
        const engine::Vec3 at{static_cast<float>(engine::FindObjectsOfType<BatchMachine>().size()) * 2 - 4, 2, 0};
        switch (k) {
            case Kind::Yakitori: m = MakeStation<YakitoriMachineController>("Yakitori", 7, at); break;
            case Kind::Takoyaki: m = MakeStation<TakoyakiMachineController>("Takoyaki", 7, at); break;
            case Kind::Miso: m = MakeStation<MisoMachineController>("Miso", 7, at); break;
            case Kind::Fryer: m = MakeStation<FrenchFriedMachine>("Fryer", 7, at); break;
            case Kind::IceCream: m = MakeStation<IceCreamMachine>("IceCream", 7, at); break;
            case Kind::Curry: m = MakeStation<CurryMachine>("Curry", 7, at); break;
        }
        m->id = kStation;
        for (int i = 0; i < plateCount; ++i)
            m->plates.emplace_back(engine::GameObject::Create("Plate" + std::to_string(i))->AddComponent<ServePlateController>());
        return m;
    }
    static int Shown(const BatchMachine* m) {
        int n = 0;
        for (const auto& p : m->plates) n += p->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    static int Full(const BatchMachine* m) {
        int n = 0;
        for (const auto& p : m->plates) n += p->gameObject()->activeInHierarchy() && p->activeFood ? 1 : 0;
        return n;
    }
    void PlayingLevel(int id) { levels->currentLevel->id = id; }
    void Clear() {
        for (auto* m : engine::FindObjectsOfType<BatchMachine>()) {
            for (auto& p : m->plates) engine::Destroy(p->gameObject());
            engine::Destroy(m->gameObject());
        }
        Frames(1);
    }
};

TEST_F(Batch, PlatesShownAtStartByMemberLevelAndUnlock) {
    // Station 160: counts {2, 3, 3}, unlocked from level 3. The takoyaki pan asks for the unlock
    // without the level being played, so only the restaurant's progress counts.
    struct Case {
        Kind kind;
        int level, playing;
        int shown;
    } cases[] = {
        {Kind::Takoyaki, 1, 3, 0}, {Kind::Takoyaki, 2, 1, 0}, {Kind::Miso, 1, 1, 1},     {Kind::Miso, 2, 1, 2},
        {Kind::Miso, 3, 3, 3},     {Kind::Fryer, 1, 3, 2},    {Kind::Fryer, 2, 3, 3},    {Kind::Fryer, 3, 1, 0},
        {Kind::IceCream, 1, 3, 2}, {Kind::IceCream, 1, 2, 0}, {Kind::Curry, 2, 3, 3},    {Kind::Curry, 3, 2, 0},
        {Kind::Yakitori, 1, 1, 3},  // skewer plates show themselves
    };
    for (const auto& c : cases) {
        dc->SetMachineLevel(kStation, c.level);
        PlayingLevel(c.playing);
        auto* m = Make(c.kind);
        Frames(1);
        EXPECT_EQ(Shown(m), c.shown) << Name(c.kind) << " level " << c.level << " playing " << c.playing;
        Clear();
    }
    // Once the restaurant has been played up to level 3, the takoyaki pan shows its plates by level.
    for (int id = 1; id <= 3; ++id) dc->SetLevelState(kChapter, id, 1);
    dc->SetMachineLevel(kStation, 2);
    auto* tako = Make(Kind::Takoyaki);
    Frames(1);
    EXPECT_EQ(Shown(tako), 2);
}

TEST_F(Batch, HoldBeforeTheHandOverPerMember) {
    PlayingLevel(3);
    for (int id = 1; id <= 3; ++id) dc->SetLevelState(kChapter, id, 1);  // the takoyaki pan shows its plate
    struct Case {
        Kind kind;
        int holdFrames;  // frames from the end of the work to the dishes on the plates
    } cases[] = {{Kind::Fryer, 0}, {Kind::Takoyaki, 1}, {Kind::Miso, 1}, {Kind::Yakitori, 1},
                 {Kind::IceCream, 6}, {Kind::Curry, 6}};
    for (const auto& c : cases) {
        auto* m = Make(c.kind, 1);
        m->completeSfx = "ding";
        engine::Audio::ClearHistory();
        Frames(1);
        if (c.kind == Kind::Yakitori) m->plates[0]->gameObject()->SetActive(true);
        ASSERT_TRUE(m->FillIngredent()) << Name(c.kind);
        EXPECT_FALSE(m->FillIngredent()) << Name(c.kind);  // busy: a tray moves on to its next station
        int frame = 0;
        while (m->state == MachineStates::Working && frame < 1000) {
            Frames(1);
            ++frame;
        }
        const int done = frame;
        while (!Full(m) && frame < 1000) {
            Frames(1);
            ++frame;
        }
        EXPECT_NEAR(frame - done, c.holdFrames, c.holdFrames > 1 ? 1 : 0) << Name(c.kind);
        EXPECT_EQ(m->state, MachineStates::Standby) << Name(c.kind);
        // The takoyaki pan and the miso pot ring at the end of the work and again at the hand-over.
        const int rings = c.kind == Kind::Takoyaki || c.kind == Kind::Miso ? 2 : 1;
        EXPECT_EQ(engine::Audio::PlayCount("ding"), rings) << Name(c.kind);
        Clear();
    }
}

TEST_F(Batch, FryerRefusesWithFullPlatesAndIceCreamDropsItsBatch) {
    PlayingLevel(3);
    auto* fryer = Make(Kind::Fryer, 2);
    auto* ice = Make(Kind::IceCream, 2);
    Frames(1);
    for (auto* m : {static_cast<BatchMachine*>(fryer), static_cast<BatchMachine*>(ice)})
        for (auto& p : m->plates) ASSERT_TRUE(p->StoreCookedFood(7));
    const int made = pool->made;
    const engine::Vec3 scale = fryer->transform().localScale;
    ASSERT_TRUE(TapStation(fryer));
    Frames(2);
    EXPECT_EQ(fryer->state, MachineStates::Standby);
    EXPECT_EQ(fryer->transform().localScale, scale);  // not even the pop
    ASSERT_TRUE(TapStation(ice));
    EXPECT_EQ(ice->state, MachineStates::Working);  // the plates are not looked at
    Seconds(5.3);
    EXPECT_EQ(ice->state, MachineStates::Standby);
    EXPECT_EQ(pool->made, made);  // the batch found no plate

    // One plate emptied: the fryer takes the tap and refills just that plate.
    fryer->plates[1]->activeFood->DisposeFood();
    fryer->plates[1]->activeFood.reset();
    ASSERT_TRUE(TapStation(fryer));
    EXPECT_EQ(fryer->state, MachineStates::Working);
    Seconds(5.1);
    EXPECT_EQ(Full(fryer), 2);
    EXPECT_EQ(pool->made, made);  // the pooled dish came back
}

TEST_F(Batch, TapsAfterTheLevelEndedAndOnALockedStationAreIgnored) {
    PlayingLevel(3);
    auto* fryer = Make(Kind::Fryer, 1);
    auto* ice = Make(Kind::IceCream, 1);
    auto* curry = Make(Kind::Curry, 1);
    Frames(1);
    bus->SendMessage(Message(CookingMessageType::OnGameEnd));
    for (BatchMachine* m : {static_cast<BatchMachine*>(fryer), static_cast<BatchMachine*>(ice),
                            static_cast<BatchMachine*>(curry)}) {
        ASSERT_TRUE(TapStation(m));
        EXPECT_EQ(m->state, MachineStates::Standby);
    }
    Clear();
    PlayingLevel(1);  // station 160 opens at level 3
    auto* locked = Make(Kind::Fryer, 1);
    Frames(1);
    ASSERT_TRUE(TapStation(locked));
    EXPECT_EQ(locked->state, MachineStates::Standby);
}

TEST_F(Batch, InstantCookBatchTakesSixHundredthsPlusTheHold) {
    PlayingLevel(3);
    Activate(ItemType::Instant_Cook);
    auto* curry = Make(Kind::Curry, 1);
    Frames(1);
    ASSERT_TRUE(TapStation(curry));
    EXPECT_FLOAT_EQ(curry->workDuration, 0.06f);
    Seconds(0.12);
    EXPECT_EQ(Full(curry), 0);  // in the 0.1 s hold
    Seconds(0.08);
    EXPECT_EQ(Full(curry), 1);
}

TEST_F(Batch, YakitoriShowsOneSkewerUnitPerLevelAndAnimatesThemAll) {
    dc->SetMachineLevel(kStation, 2);
    PlayingLevel(3);
    auto* yakitori = static_cast<YakitoriMachineController*>(Make(Kind::Yakitori, 1));
    std::vector<engine::SkeletonAnimation*> skeletons;
    for (int i = 0; i < 3; ++i) {
        auto* obj = engine::GameObject::Create("Skewer" + std::to_string(i), yakitori->gameObject());
        skeletons.push_back(obj->AddComponent<engine::SkeletonAnimation>());
        yakitori->animationControllers.emplace_back(obj->AddComponent<MachineAnimationController>());
    }
    Frames(1);
    EXPECT_EQ(yakitori->machineLevel, 2);
    EXPECT_TRUE(skeletons[0]->gameObject()->activeSelf());
    EXPECT_TRUE(skeletons[1]->gameObject()->activeSelf());
    EXPECT_FALSE(skeletons[2]->gameObject()->activeSelf());
    ASSERT_TRUE(yakitori->FillIngredent());
    EXPECT_FALSE(yakitori->GetComponent<engine::TapArea>()->enabled());  // off while it grills
    EXPECT_EQ(skeletons[0]->CurrentAnimationName(), "lv1");
    EXPECT_EQ(skeletons[1]->CurrentAnimationName(), "lv1");
    Seconds(4.1);  // work time 4 at level 2
    EXPECT_EQ(skeletons[1]->CurrentAnimationName(), "idle");
    EXPECT_TRUE(yakitori->GetComponent<engine::TapArea>()->enabled());
    EXPECT_EQ(Full(yakitori), 1);
}

}  // namespace

namespace {

// Two stations popped in the same frame with the same random draw still get keys of their own.
TEST_F(Batch, TweenKeysOfStationsTappedInOneFrameAreUnique) {
    std::set<std::string> keys;
    for (int i = 0; i < 50; ++i) keys.insert(StationFx::Key("Machine", 1, true));
    for (int i = 0; i < 50; ++i) keys.insert(StationFx::Key("Holder", 1, false));
    EXPECT_EQ(keys.size(), 100u);
    EXPECT_EQ(StationFx::Key("Machine", 1, false).rfind("Machine0", 0), 0u);  // prefix and draw come first
}

}  // namespace
