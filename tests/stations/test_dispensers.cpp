// Drink dispensers, the wine station and the bun stations.
#include "core/ItemType.h"
#include "engine/Audio.h"
#include "engine/Tween.h"
#include "stations/BunMachine.h"
#include "stations/BurgerBunHolder.h"
#include "stations/MultiWaterMachine.h"
#include "stations/ServePlateController.h"
#include "stations/WaterMachine.h"
#include "stations/WineMachine.h"
#include "tests/stations/KitchenFixture.h"

using namespace jambry;
using stationtest::KitchenTest;

namespace {

// The plates made here have no tap area, so these tests fill them through a station. SetLevel is
// called before the first frames of a test, because the stations pick up their level as they
// start.
class Dispensers : public KitchenTest {
protected:
    ServePlateController* Plate(const std::string& name, engine::Vec3 at = {}) {
        auto* obj = engine::GameObject::Create(name);
        obj->transform().localPosition = at;
        return obj->AddComponent<ServePlateController>();
    }
    void SetLevel(int machineId, int level) { dc->SetMachineLevel(machineId, level); }
};

TEST_F(Dispensers, WaterDrinkWaitsForSomebodyWhoWantsItThenRefills) {
    // The 2 is the drink's food id, the same number that appears in wanted and served below.
    auto* water = MakeStation<WaterMachine>("Water", 2);
    water->foodServeSfx = "pour";
    Frames(2);
    EXPECT_EQ(water->state, MachineStates::Working);  // fills by itself one frame after start
    Seconds(5.1);
    ASSERT_EQ(water->state, MachineStates::Completed);
    EXPECT_EQ(Anim(water), "lv4");
    // With nobody asking for the drink the serve is refused, and the dispenser keeps it and stays
    // Completed.
    EXPECT_FALSE(water->ServeFood());
    Seconds(30);
    EXPECT_EQ(water->state, MachineStates::Completed);  // drinks never burn
    customers->wanted = {2};
    EXPECT_TRUE(water->ServeFood());
    EXPECT_EQ(customers->served, std::vector<int>{2});
    EXPECT_EQ(water->state, MachineStates::Working);
    // The two are exactly equal because no frame has run since the serve, so nothing has been
    // taken off the new countdown.
    EXPECT_EQ(water->timeRemain, water->workDuration);
    // One refused and one successful serve have gone by, so a count of 1 means the refusal made no
    // sound.
    EXPECT_EQ(engine::Audio::PlayCount("pour"), 1);

    // The dispenser is given time to fill again first, so the refusal below is not for want of a
    // drink.
    Seconds(5.1);
    bus->SendMessage(Message(CookingMessageType::OnGameEnd));
    EXPECT_FALSE(water->ServeFood());  // the level is over
    EXPECT_EQ(water->state, MachineStates::Completed);
}

TEST_F(Dispensers, WaterAutoServesOnTheFirstFrameSomebodyWantsTheDrink) {
    auto* water = MakeStation<WaterMachine>("Water", 2);
    Activate(ItemType::AutoServe);
    Frames(2);
    Seconds(5.1);
    // The drink is held although AutoServe is active, because wanted is still empty. The customer
    // is added afterwards, and a single frame is enough to serve.
    EXPECT_EQ(water->state, MachineStates::Completed);
    customers->wanted = {2};
    Frames(1);
    EXPECT_EQ(customers->served, std::vector<int>{2});
}

TEST_F(Dispensers, WaterGroupShowsItsLevelAndAsksItsDispensersInTurn) {
    SetLevel(200, 2);
    auto* group = engine::GameObject::Create("WaterGroup")->AddComponent<MultiWaterMachine>();
    for (int i = 0; i < 3; ++i) {
        // The dispensers stand at y -3 and their tap areas at y 0, so a tap on an area cannot land
        // on a dispenser.
        auto* w = MakeStation<WaterMachine>("Water" + std::to_string(i), 2, {static_cast<float>(i) * 2, -3, 0});
        // All three dispensers share id 200, the station whose level was set at the top of the
        // test.
        w->id = 200;
        group->machines.emplace_back(w);
        group->machineBodies.emplace_back(engine::GameObject::Create("Body" + std::to_string(i)));
        auto* tap = engine::GameObject::Create("Tap" + std::to_string(i));
        tap->transform().localPosition = {static_cast<float>(i) * 2, 0, 0};
        engine::TapArea::Box(tap, {1, 1});
        group->machineColliders.emplace_back(tap);
    }
    Frames(2);
    EXPECT_EQ(group->machineLevel, 2);
    EXPECT_TRUE(group->machines[1]->gameObject()->activeSelf());   // count 2 at level 2
    EXPECT_FALSE(group->machines[2]->gameObject()->activeSelf());
    // Dispensers add up with the level, but bodies and tap areas replace one another: level 2
    // shows index 1 alone.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->machineBodies[static_cast<size_t>(i)]->activeSelf(), i == 1);
        EXPECT_EQ(group->machineColliders[static_cast<size_t>(i)]->activeSelf(), i == 1);
    }
    Seconds(4.1);  // level-2 work time
    // Three customers stand against two drinks, so the third tap fails for lack of a drink and not
    // of a customer.
    customers->wanted = {2, 2, 2};
    const engine::GameObject* levelTap = group->machineColliders[1].get();
    ASSERT_TRUE(TapStation(levelTap));
    EXPECT_EQ(group->machines[0]->state, MachineStates::Working);
    // The tap ended with the first dispenser that served, so the second still has its drink for
    // the next tap.
    EXPECT_EQ(group->machines[1]->state, MachineStates::Completed);
    ASSERT_TRUE(TapStation(levelTap));
    EXPECT_EQ(group->machines[1]->state, MachineStates::Working);
    ASSERT_TRUE(TapStation(levelTap));  // none of the level's dispensers has a drink
    EXPECT_EQ(customers->served.size(), 2u);
}

TEST_F(Dispensers, WineFillsOneGlassPerLevelAndEveryServeRestartsTheRefill) {
    SetLevel(300, 3);
    auto* wine = MakeStation<WineMachine>("Wine", 8);
    wine->id = 300;
    // One anchor per glass: station level 3 fills three of them.
    for (int i = 0; i < 3; ++i) wine->foodSpawnPos.emplace_back(engine::GameObject::Create("Glass" + std::to_string(i)));
    Frames(2);
    EXPECT_EQ(wine->machineLevel, 3);
    EXPECT_FALSE(wine->ServeFood());  // nobody wants wine
    Seconds(3.1);
    ASSERT_EQ(wine->state, MachineStates::Completed);
    Frames(1);
    for (auto& g : wine->foods) ASSERT_TRUE(g);
    // The pool's count is noted while three glasses are full. If it is unchanged after the refill,
    // the new glasses are reused objects and not new ones.
    const int made = pool->made;
    // Four orders against three glasses, so the fourth serve can be refused only because the
    // glasses have run out.
    customers->wanted = {8, 8, 8, 8};
    EXPECT_TRUE(wine->ServeFood());
    EXPECT_FALSE(wine->foods[0]);
    // The first serve already puts the station back to Working with two full glasses left. The
    // next two serves succeed in that state, so serving must not depend on Completed.
    EXPECT_EQ(wine->state, MachineStates::Working);
    EXPECT_TRUE(wine->ServeFood());
    EXPECT_TRUE(wine->ServeFood());
    EXPECT_EQ(customers->served.size(), 3u);
    EXPECT_FALSE(wine->ServeFood());  // no glass left
    EXPECT_EQ(wine->timeRemain, wine->workDuration);
    Seconds(3.1);
    Frames(1);
    for (auto& g : wine->foods) EXPECT_TRUE(g);
    EXPECT_EQ(pool->made, made);  // the refills came from the pool
}

TEST_F(Dispensers, BunTrayPutsOneBunOnTheFirstFreePlateAndStillClicksWhenAllAreFull) {
    auto* a = Plate("A");
    auto* b = Plate("B");
    auto* tray = MakeStation<BunMachine>("Buns", 1);
    // The order of this list is the order in which the tray looks for a free plate.
    tray->plates = {a, b};
    tray->clickAudio = "click";
    engine::GameObject::Create("Picture", tray->gameObject())->AddComponent<engine::SpriteRenderer>();
    tray->sprites = {"bun_1", "bun_2", "bun_3"};
    Frames(2);
    EXPECT_EQ(tray->ingredientSprite->sprite, "bun_1");
    EXPECT_FALSE(tray->FillIngredent());
    // The tray darkens while the finger is down on it and brightens when it lifts.
    const engine::Vec2 at = testsupport::CentreOf(tray->gameObject());
    engine::Input::PushPointer(engine::PointerPhase::Down, at);
    Frames(1);
    EXPECT_EQ(tray->ingredientSprite->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    engine::Input::PushPointer(engine::PointerPhase::Up, at);
    Frames(1);
    EXPECT_EQ(tray->ingredientSprite->color, engine::Color::White());
    ASSERT_TRUE(TapStation(tray));
    EXPECT_TRUE(a->activeFood);
    EXPECT_TRUE(b->activeFood);
    // Other tweens may still be running, so the count is taken just before the tap and compared,
    // not tested against a fixed number.
    const int tweens = engine::Tweens::ActiveCount();
    ASSERT_TRUE(TapStation(tray));
    EXPECT_GT(engine::Tweens::ActiveCount(), tweens);  // pops
    // The three clicks are the down-and-up pair above and the two taps after it, the last of which
    // found both plates full.
    EXPECT_EQ(engine::Audio::PlayCount("click"), 3);

    bus->SendMessage(Message(CookingMessageType::OnGameEnd));
    // Plate A is emptied so that a free plate exists. Without this, full plates would explain the
    // missing bun as well as the end of the level does.
    a->activeFood.reset();
    ASSERT_TRUE(TapStation(tray));
    EXPECT_FALSE(a->activeFood);  // after the level, taps are ignored
}

TEST_F(Dispensers, BunHolderSuppliesItsLevelsPlatesOneEveryThirdOfASecond) {
    SetLevel(100, 2);
    auto* a = Plate("A", {-1, 0, 0});
    auto* b = Plate("B", {1, 0, 0});
    // Plate C is the third in the list and the station is at level 2, so it must stay empty.
    auto* c = Plate("C", {3, 0, 0});
    auto* holder = MakeStation<BurgerBunHolder>("Holder", 1);
    holder->plates = {a, b, c};
    Frames(1);
    EXPECT_TRUE(holder->canServeFood);
    // Counted from here, the checks fall at 0.25, 0.35 and 0.65 s: no bun, then A's, then B's. The
    // plates are therefore filled one after another and not together.
    Seconds(0.25);
    EXPECT_FALSE(a->activeFood);
    Seconds(0.1);
    EXPECT_TRUE(a->activeFood);
    EXPECT_FALSE(b->activeFood);
    Seconds(0.3);
    EXPECT_TRUE(b->activeFood);
    Seconds(1);
    EXPECT_FALSE(c->activeFood);  // beyond the station level

    // The food is disposed of before the reference is cleared, since the reference is the way to
    // reach it. Clearing it is what marks the plate as free for the holder's next pass.
    a->activeFood->DisposeFood();
    a->activeFood.reset();
    Seconds(0.5);
    EXPECT_TRUE(a->activeFood);  // the next pass fills it
}

}  // namespace
