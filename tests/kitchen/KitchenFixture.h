/*
 * Sets up a playable level in two steps. The constructor resets saved and global state, creates
 * the services and loads the data; a test then calls BuildLevel, which creates the factories,
 * seats and plate. The dish and tap helpers work through pointers that BuildLevel fills, so they
 * may be used only after it. A test can replace the current level between the two steps, before
 * the game loop starts. The destructor clears the global hooks again.
 */
#pragma once
// A level scene for level-play tests: the game core's services with the built-in restaurant 1
// loaded, a current level, and the level's factories with seats, doors and templates built in
// code. Dishes of restaurant 1: coffee 1000, toast 1100, toast with jam 1105.
#include "core/AchivementController.h"
#include "core/AudioController.h"
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/IMessageHandle.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "core/UIController.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"
#include "kitchen/ComboBarController.h"
#include "kitchen/ComonFood.h"
#include "kitchen/CustomerAnimationController.h"
#include "kitchen/CustomerController.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/FoodAnimatorController.h"
#include "kitchen/FoodFactory.h"
#include "kitchen/GameController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/ProductFactory.h"
#include "kitchen/PropFactory.h"
#include "kitchen/SeatController.h"
#include "stations/ServePlateController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Taps.h"

#include <string>
#include <vector>

namespace kitchentest {

using namespace jambry;

// Keeps every message it hears.
struct MessageLog : IMessageHandle {
    // Messages are stored as copies in order of arrival. Subscribing and unsubscribing is up to
    // the test that owns the log.
    std::vector<Message> got;
    void Handle(const Message& m) override { got.push_back(m); }
};

// Each list gets three equal entries, so a test sees the same goal, limit and timing whichever of
// the three the level plays.
inline LevelData MakeLevel(int goalType, int goal, int limitType, int limit, int conditionType) {
    LevelData l;
    l.chapter = 1;
    l.id = 7;  // no first-play rules
    l.objectiveType = {goalType, goalType, goalType};
    l.objective = {goal, goal, goal};
    l.limitType = {limitType, limitType, limitType};
    l.limit = {limit, limit, limit};
    l.conditionType = {conditionType, conditionType, conditionType};
    l.waves = {"1_1_1", "1_1_1", "1_1_1"};
    l.foodSpawnPercents = {"", "", ""};
    l.customerSpeed = {4, 4, 4};
    l.customerIntervals = {2, 2, 2};
    l.customerWaitTime = {30, 30, 30};
    return l;
}

// Owns the state shared by the level-play tests; each test gets a new instance and with it new
// services and cleared preferences.
class KitchenTest : public testsupport::EngineTest {
protected:
    KitchenTest() {
        // The preferences are opened in the test's own folder before they are cleared, so
        // DeleteAll cannot touch a real save.
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        // Both answers are made up locally and are the same each time, so loading depends on
        // neither a network nor the machine.
        ConfigSource::SetRemote([](const std::string&) { return std::string(); });
        DeviceIdentity::SetUniqueIdentifierSource([] { return std::string("kitchen-test-device"); });
        LevelSeams::Reset();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::InitState(7);

        services = engine::GameObject::Create("Services");
        bus = services->AddComponent<MessageManager>();
        services->AddComponent<AchivementController>();
        levels = services->AddComponent<LevelDataController>();
        services->AddComponent<PlayerClassifyController>();
        services->AddComponent<UIController>();
        services->AddComponent<AudioController>();
        dc = services->AddComponent<DataController>();
        CustomerScriptable look;
        look.customerId = 100;
        look.customerTemplate = CustomerTemplate(100);
        // A copy of the first look in which just the id and the template differ, so the two
        // customers are otherwise alike.
        CustomerScriptable look2 = look;
        look2.customerId = 101;
        look2.customerTemplate = CustomerTemplate(101);
        // The looks are in place before the local data is loaded and before any customer can be
        // spawned.
        dc->customerScriptables = {look, look2};
        dc->LoadLocalData();
        dc->currentChapter = 1;
        // A default for tests that bring no level of their own: goal 50, limit 60, no special
        // condition number.
        levels->currentLevel = MakeLevel(1, 50, 1, 60, 0);
    }
    // These hooks are static and would otherwise carry over into the next test of the same
    // process.
    ~KitchenTest() override {
        LevelSeams::Reset();
        ConfigSource::SetRemote(nullptr);
        DeviceIdentity::SetUniqueIdentifierSource(nullptr);
    }

    static engine::Template CustomerTemplate(int id) {
        // The id is captured by value because the template runs long after this function has
        // returned, once for each customer made.
        return [id](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("Customer" + std::to_string(id), parent);
            o->AddComponent<engine::SkeletonAnimation>();
            o->AddComponent<CustomerAnimationController>();
            // The id is set on the component at creation, so a spawned customer can be matched to
            // its look.
            o->AddComponent<CustomerController>()->customerId = id;
            return o;
        };
    }
    static engine::Template IconTemplate() {
        return [](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("Icon", parent);
            o->AddComponent<Product>();
            o->AddComponent<FoodAnimatorController>();
            return o;
        };
    }
    // BuildLevel uses the default, so a test that needs a dish with isToss set has to add its own
    // template.
    static engine::Template DishTemplate(bool isToss = false) {
        return [isToss](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("Dish", parent);
            o->AddComponent<ComonFood>()->isToss = isToss;
            o->AddComponent<FoodAnimatorController>();
            return o;
        };
    }

    // Needs the level object, which becomes the parent, so it can be called only once BuildLevel
    // has created it.
    engine::GameObject* MakeSeat(const std::string& name, engine::Vec3 at) {
        auto* seat = engine::GameObject::Create(name, level);
        seat->transform().localPosition = at;
        auto* sc = seat->AddComponent<SeatController>();
        for (int i = 0; i < 5; ++i) {
            auto* slot = engine::GameObject::Create("Slot" + std::to_string(i), seat);
            // Five slots in a row centred over the seat: i = 0 gives x = -1, i = 2 gives 0 and i =
            // 4 gives 1, all at height 1.5.
            slot->transform().localPosition = {static_cast<float>(i) * 0.5f - 1, 1.5f, 0};
            sc->productsPos.emplace_back(slot);
        }
        // The board and both icons are plain objects without pictures, enough for the seat to
        // switch them.
        sc->orderBoard = engine::GameObject::Create("Board", seat);
        sc->heartIcon = engine::GameObject::Create("Heart", seat);
        sc->tickIcon = engine::GameObject::Create("Tick", seat);
        return seat;
    }

    // The level scene; with a loop, the GameController starts it in the next frame.
    void BuildLevel(int seatCount = 3, bool withLoop = true) {
        // Created first, since the doors, factories, seats and plate all become its children.
        level = engine::GameObject::Create("Level");
        auto* door0 = engine::GameObject::Create("Door0", level);
        door0->transform().localPosition = {-6, 0, 0};
        auto* door1 = engine::GameObject::Create("Door1", level);
        door1->transform().localPosition = {6, 0, 0};
        auto* goal = engine::GameObject::Create("GoalIcon", level);
        goal->transform().localPosition = {0, 8, 0};

        auto* factories = engine::GameObject::Create("Factories", level);
        products = factories->AddComponent<ProductFactory>();
        // Icons and dishes are filled from the same list, so every dish that can be cooked also
        // has an icon for an order.
        for (const auto& def : Dishes()) products->productTemplates.push_back({def, IconTemplate()});
        foods = factories->AddComponent<FoodFactory>();
        for (const auto& def : Dishes()) foods->foodTemplates.push_back({def, DishTemplate()});
        props = factories->AddComponent<PropFactory>();
        customers = factories->AddComponent<CustomerFactory>();
        // Seats stand 2 apart starting at x = -2, so the default three are at -2, 0 and 2, between
        // the doors at -6 and 6.
        for (int i = 0; i < seatCount; ++i)
            customers->seats.emplace_back(MakeSeat("Seat" + std::to_string(i), {static_cast<float>(i) * 2 - 2, 2, 0}));
        customers->spawnPos = {engine::Ref<engine::GameObject>(door0), engine::Ref<engine::GameObject>(door1)};
        combo = factories->AddComponent<ComboBarController>();
        plate = engine::GameObject::Create("Plate", level);
        plate->transform().localPosition = {0, -3, 0};
        // Gives the plate an area that the hit test can find; without it TapPlate would have
        // nothing to hit.
        engine::TapArea::Box(plate, {1, 1});
        servePlate = plate->AddComponent<ServePlateController>();
        // Without the loop game stays null and no level runs by itself, which suits tests that
        // drive the factories directly.
        if (withLoop) {
            game = level->AddComponent<GameController>();
            // Assigned right after the component is added, so it is set before the controller
            // starts in the next frame.
            game->objectiveIcon = goal;
        }
    }

    // Each entry is a dish id with its parts. 1105 is made of 1100 and 5, so it builds on the
    // toast, while the other two consist of themselves alone.
    static std::vector<FoodBaseDefinition> Dishes() {
        return {{1000, {1000}}, {1100, {1100}}, {1105, {1100, 5}}};
    }

    // A dish on the test plate.
    Food* Dish(int id) { return foods->SpawnFoodById(id, plate); }
    // A dish served on the test plate, where a person taps it; nullptr when there is none.
    Food* PlatedDish(int id) { return servePlate->StoreCookedFood(id) ? servePlate->activeFood.get() : nullptr; }
    // A person's tap on the plate's dish through the hit test, delivered by the next frame.
    ::testing::AssertionResult TapPlate() {
        // The result is taken before the frame runs, because the dish may be gone from the plate
        // once the tap has been delivered.
        auto tapped = testsupport::TapOn(plate);
        Frames(1);
        return tapped;
    }

    // None of these pointers own their objects. Those for services are set by the constructor,
    // while those from level on stay null until BuildLevel.
    engine::GameObject* services = nullptr;
    MessageManager* bus = nullptr;
    LevelDataController* levels = nullptr;
    DataController* dc = nullptr;
    engine::GameObject* level = nullptr;
    engine::GameObject* plate = nullptr;
    ServePlateController* servePlate = nullptr;
    ProductFactory* products = nullptr;
    FoodFactory* foods = nullptr;
    PropFactory* props = nullptr;
    CustomerFactory* customers = nullptr;
    ComboBarController* combo = nullptr;
    GameController* game = nullptr;
};

}  // namespace kitchentest
