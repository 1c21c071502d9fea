// Kitchen layouts: the built-in ones are sound, unsound ones are refused with the reason, and a
// restaurant scene is built from its layout with the units the player's progress allows.
#include "core/scenes/StartScene.h"
#include "engine/SkeletonAnimation.h"
#include "engine/TapArea.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/FoodFactory.h"
#include "kitchen/GameController.h"
#include "kitchen/ProductFactory.h"
#include "kitchen/SeatController.h"
#include "kitchen/scene/RestaurantLayout.h"
#include "kitchen/scene/RestaurantSceneBuilder.h"
#include "kitchen/scene/StationKinds.h"
#include "stations/BreadMachine.h"
#include "stations/IngredientHolder.h"
#include "stations/MultiWaterMachine.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"
#include "stations/TrashBinController.h"
#include "tests/kitchen/SceneFixture.h"

#include <functional>

using namespace jambry;

namespace {

// One sound kitchen whose parts link by name: Oven to Plate1, Tray to Oven, and Jam to Plate1 and
// Tray. The second dish obeys the sum rule, 1105 = 1100 + 5. Broken() finds its pieces by exact
// text, so a changed space or key order here stops the cases below from matching.
const char* kSmallLayout = R"({
  "doors": [{"name": "A", "position": [-6, 0]}, {"name": "B", "position": [6, 0]}],
  "seats": [{"name": "Seat1", "position": [0, 3]}],
  "stations": [{"name": "Oven", "kind": "BreadMachine", "id": 101, "foodId": 1100, "position": [0, -3],
                "plates": ["Plate1"]}],
  "plates": [{"name": "Plate1", "id": 101, "position": [1, -1]}],
  "holders": [{"name": "Tray", "id": 1100, "position": [0, -5], "machines": ["Oven"]}],
  "toppings": [{"name": "Jam", "foodId": 5, "position": [2, -2], "plates": ["Plate1"], "holder": "Tray"}],
  "trashBin": {"name": "Bin", "position": [3, -6]},
  "dishes": [{"foodId": 1100, "ingredientIds": [1100]}, {"foodId": 1105, "ingredientIds": [1100, 5]}]
})";

// Returns a copy of the small layout with the first occurrence of `from` replaced, so a pattern
// must be long enough to hit the right place: `"id": 101` alone would hit the oven, not the plate.
// A pattern that is not found is reported with its text, and replace() then throws on npos, so a
// stale pattern can't pass as an unedited layout.
std::string Broken(const std::string& from, const std::string& to) {
    std::string s = kSmallLayout;
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
}

}  // namespace

TEST(SceneLayout, BuiltInLayoutsAreSoundAndListEveryDishOfTheirLevels) {
    for (const char* scene : {"Restaurant1", "Restaurant2"}) {
        std::string error;
        auto layout = RestaurantLayout::Load(scene, &error);
        // The ASSERT ends the whole test on a failed load, which is what lets the code after the
        // loop load both layouts again and dereference them without asking.
        ASSERT_TRUE(layout) << scene << ": " << error;
        EXPECT_EQ(layout->seats.size(), 4u);
        // Every dish a level of the restaurant orders by percentage has a definition.
        for (const auto& d : layout->dishes) EXPECT_TRUE(layout->Dish(d.foodId));
    }
    auto r1 = RestaurantLayout::Load("Restaurant1");
    // Fixed ids, where the loop above walks the layout's own list: these fail when a dish is
    // dropped from the layout, which that loop can't notice.
    for (int id : {1000, 1100, 1105, 1115, 1130, 1165}) EXPECT_TRUE(r1->Dish(id)) << id;
    auto r2 = RestaurantLayout::Load("Restaurant2");
    for (int id : {2000, 2106, 2113, 2114, 2121, 2231, 2263, 2300}) EXPECT_TRUE(r2->Dish(id)) << id;
    // The dish must be there before its flag is read: a bun missing from the layout should fail
    // here, not be dereferenced on the next line.
    ASSERT_TRUE(r2->Dish(2100));
    EXPECT_FALSE(r2->Dish(2100)->orderable);  // a bare bun is a step, not an order
}

TEST(SceneLayout, UnsoundLayoutsAreRefusedWithTheReason) {
    // The unedited text has to parse first; otherwise a refusal below could come from the base
    // layout and not from the one edit of the case.
    ASSERT_TRUE(RestaurantLayout::Parse(kSmallLayout));
    // `reason` is a piece of the expected message, and an empty one marks a text that must still
    // be accepted. For example, turning ingredient 5 into 6 gives 1100 + 6 = 1106 under the dish
    // id 1105, hence "not the sum". Taking out dish 1100 leaves 1105 as the one dish, which is
    // enough, while an empty list is refused.
    struct Case {
        std::string text;
        std::string reason;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{", "not a JSON object"},
        {Broken(R"({"name": "B", "position": [6, 0]})", R"({"name": "B2", "position": [6, 0]}, {"name": "C", "position": [7, 0]})"),
         "two doors"},
        {Broken(R"("plates": ["Plate1"]}],)", R"("plates": ["Plate9"]}],)"), "'Oven' names 'Plate9'"},
        {Broken(R"("machines": ["Oven"])", R"("machines": ["Plate1"])"), "not a station"},
        {Broken(R"("holder": "Tray")", R"("holder": "Jam")"), "not a holder"},
        {Broken(R"("ingredientIds": [1100, 5])", R"("ingredientIds": [1100, 6])"), "not the sum"},
        {Broken(R"("kind": "BreadMachine")", R"("kind": "Teleporter")"), "unknown station kind"},
        {Broken(R"("position": [0, -5])", R"("position": [0])"), "position must be"},
        {Broken(R"("position": [0, -5])", R"("position": [0, 1e9])"), "position must be"},
        {Broken(R"("name": "Bin")", R"("name": "Oven")"), "named twice"},
        {Broken(R"("kind": "BreadMachine")", R"("kind": "WaterMachine")"), "must be a unit of a group"},
        {Broken(R"("id": 101, "position": [1, -1])", R"("id": 101, "kind": "Bowl", "position": [1, -1])"),
         "unknown plate kind 'Bowl'"},
        {Broken(R"("trashBin")", R"("layouts": [{"kind": "Teleporter", "name": "T"}], "trashBin")"),
         "layouts[0] 'T': unknown layout kind 'Teleporter'"},
        {Broken(R"("trashBin")", R"("layouts": [{"kind": "LoMachineController", "name": "L", "units": ["Nope"]}], "trashBin")"),
         "'L' names 'Nope', which is not a station"},
        {Broken(R"("trashBin")", R"("layouts": [{"kind": "PlateLevelController", "name": "P", "plates": ["Oven"]}], "trashBin")"),
         "not a plate"},
        {Broken(R"("foodId": 1100, "position": [0, -3],)", R"("foodId": 1100, "unit": 1, "position": [0, -3],)"),
         "numbered from 0 without gaps"},
        {Broken(R"({"foodId": 1100, "ingredientIds": [1100]}, )", ""), ""},  // still sound
        {Broken(R"("dishes": [{"foodId": 1100, "ingredientIds": [1100]}, {"foodId": 1105, "ingredientIds": [1100, 5]}])",
                R"("dishes": [])"),
         "at least one dish"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto layout = RestaurantLayout::Parse(c.text, &error);
        if (c.reason.empty()) {
            EXPECT_TRUE(layout) << error;
            continue;
        }
        EXPECT_FALSE(layout) << c.text;
        // Matching a fragment leaves the rest of the message free to change. The cases that quote
        // a name or an index also pin down that the message points at the faulty entry.
        EXPECT_NE(error.find(c.reason), std::string::npos) << "got: " << error;
    }
}

// Parse() sees the layout alone, so ids, unit counts and unlock levels can be compared with the
// restaurant's record only in this second step. CheckAgainst() answers with a message, and an
// empty string means that the two agree.
TEST(SceneLayout, ALayoutMustHoldWhatItsRestaurantRecordConfigures) {
    auto layout = RestaurantLayout::Parse(kSmallLayout);
    ASSERT_TRUE(layout);
    // Makes a record that fits the small layout: machine 101 is the oven, with one unit at each of
    // three upgrade levels, and ingredient 1100 is the toast. The 20 in levelProgressLock is the
    // upper end of the unlock range quoted below. The oven's own unlock stays at its default,
    // which the first check needs to be a valid level.
    auto record = [] {
        RestaurantData r;
        r.id = 7;
        r.levelProgressLock = {10, 20};
        MachineData oven;
        oven.id = 101;
        oven.machineCounts = {1, 1, 1};
        r.machines = {oven};
        IngredientData toast;
        toast.id = 1100;
        toast.unlock = 1;
        r.ingredients = {toast};
        return r;
    };
    EXPECT_EQ(layout->CheckAgainst(record()), "");
    // `spoil` makes one change to a good record. The check runs both ways: id 102 leaves the oven
    // without a machine, and the extra 103 is a machine without a station. With counts {1, 2, 3}
    // the message names 2, the first count above the single oven, and not 3.
    struct Case {
        std::function<void(RestaurantData&)> spoil;
        const char* reason;
    } cases[] = {
        {[](RestaurantData& r) { r.machines[0].id = 102; }, "stations 'Oven': id 101 is not in the restaurant's machines"},
        {[](RestaurantData& r) {
             r.machines.push_back(r.machines[0]);
             r.machines[1].id = 103;
         },
         "machines[1] (id 103): no station of the scene has this id"},
         {[](RestaurantData& r) { r.machines[0].machineCounts = {1, 2, 3}; },
         "machines[0] (id 101): machineCounts asks for 2 units, the scene has 1"},
        {[](RestaurantData& r) { r.machines[0].unlock = 22; }, "machines[0] (id 101): unlock 22 is outside levels 1 to 20"},
        {[](RestaurantData& r) { r.machines[0].unlock = 0; }, "unlock 0 is outside"},
        {[](RestaurantData& r) { r.ingredients[0].unlock = -4; }, "ingredients[0] (id 1100): unlock -4"},
    };
    for (const auto& c : cases) {
        // A new record for each case, so that one spoiled value can't cause or hide the message of
        // the next.
        auto r = record();
        c.spoil(r);
        EXPECT_NE(layout->CheckAgainst(r).find(c.reason), std::string::npos) << layout->CheckAgainst(r);
    }
}

using SceneBuild = scenetest::SceneTest;

TEST_F(SceneBuild, EveryStationKindOfALayoutBuilds) {
    // The kinds come from the registry itself, so a newly registered kind is tried here without an
    // edit to this test.
    for (const auto& kind : StationKinds::Names()) {
        auto text = Broken(R"("kind": "BreadMachine")", "\"kind\": \"" + kind + "\"");
        if (kind == "WaterMachine")
            text = Broken(R"("plates": [{)",
                          R"("groups": [{"name": "Taps", "position": [0, -3], "units": ["Oven"]}], "plates": [{)");
        std::string error;
        auto layout = RestaurantLayout::Parse(text, &error);
        ASSERT_TRUE(layout) << kind << ": " << error;
        // The builder keeps its own copy of the layout, since `layout` ends with this pass of the
        // loop while the registration stays behind. The kind in the scene name keeps the
        // registrations apart.
        engine::SceneManager::Register("Kind" + kind, [l = *layout](engine::Scene&) { RestaurantSceneBuilder::Build(l); });
        auto* scene = engine::SceneManager::LoadScene("Kind" + kind);
        ASSERT_TRUE(scene);
        Frames(2);
        // A unit of a group is built under the group's object, which puts one more step in its
        // path.
        auto* oven = scene->Find(kind == "WaterMachine" ? "Kitchen/Taps/Oven" : "Kitchen/Oven");
        ASSERT_TRUE(oven) << kind;
        // Asks for the common type Machine, so one check serves kinds with different components.
        EXPECT_TRUE(oven->GetComponent<Machine>()) << kind;
    }
}

TEST_F(SceneBuild, RestaurantOneFirstLevelHasOneToasterTwoPlatesTheCoffeeGroupAndTheCustomers) {
    auto* scene = Open(1, 1);
    ASSERT_TRUE(scene);
    Frames(2);
    EXPECT_EQ(scene->name(), "Restaurant1");
    ASSERT_TRUE(scene->Find("CanvasWorld"));
    auto* t1 = scene->Find("Kitchen/Toaster1");
    ASSERT_TRUE(t1);
    EXPECT_TRUE(t1->activeInHierarchy());
    // Find() returns inactive objects too: units beyond the current level are built and switched
    // off, not left out. A null result here would mean that the layout lost the unit.
    EXPECT_FALSE(scene->Find("Kitchen/Toaster2")->activeSelf());  // one unit at station level 1
    auto* toaster = t1->GetComponent<BreadMachine>();
    ASSERT_TRUE(toaster);
    EXPECT_EQ(toaster->foodId, 1100);
    EXPECT_FLOAT_EQ(toaster->workDuration, 4.0f);  // restaurant 1's toaster at level 1
    // Three plates, though Plate3 is off below: links take in the units that are switched off, so
    // these sizes don't depend on progress.
    ASSERT_EQ(toaster->plates.size(), 3u);
    EXPECT_TRUE(toaster->activeClock);  // the clock lives under the world canvas
    EXPECT_EQ(toaster->activeClock->gameObject()->parent(), scene->Find("CanvasWorld"));

    EXPECT_TRUE(scene->Find("Kitchen/Plates/Plate1")->activeSelf());
    EXPECT_TRUE(scene->Find("Kitchen/Plates/Plate2")->activeSelf());
    EXPECT_FALSE(scene->Find("Kitchen/Plates/Plate3")->activeSelf());

    auto* group = scene->Find("Kitchen/CoffeeMachine")->GetComponent<MultiWaterMachine>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->machines.size(), 3u);
    // The group also lists its three units whatever the level; at level 1 just the first is
    // active.
    EXPECT_TRUE(group->machines[0]->gameObject()->activeSelf());
    EXPECT_FALSE(group->machines[1]->gameObject()->activeSelf());

    auto* holder = scene->Find("Kitchen/Holders/ToastHolder")->GetComponent<IngredientHolder>();
    ASSERT_EQ(holder->machines.size(), 3u);
    EXPECT_TRUE(holder->isIngredientUnlocked);
    // Jam comes with level 2: at level 1 its tray is there but locked.
    auto* jam = scene->Find("Kitchen/Toppings/JamTopping")->GetComponent<ToppingIngredient>();
    EXPECT_FALSE(jam->isIngredientUnlocked);
    EXPECT_TRUE(engine::FindObjectOfType<TrashBinController>());

    auto* customers = CustomerFactory::Instance();
    ASSERT_TRUE(customers);
    EXPECT_EQ(customers->seats.size(), 4u);
    EXPECT_EQ(customers->spawnPos.size(), 2u);
    // A lower bound, so that more looks can be added without touching this test; the seats and
    // doors are fixed by the layout and compared exactly.
    EXPECT_GE(customers->customerIds.size(), 6u);  // the free looks
    auto* seat = customers->seats[0]->GetComponent<SeatController>();
    EXPECT_EQ(seat->productsPos.size(), 5u);
    // Six templates in both factories, as many as the restaurant 1 dishes that the first test
    // looks up by id.
    EXPECT_EQ(FoodFactory::Instance()->foodTemplates.size(), 6u);
    EXPECT_EQ(ProductFactory::Instance()->productTemplates.size(), 6u);
    EXPECT_TRUE(engine::FindObjectOfType<GameController>());
}

TEST_F(SceneBuild, UpgradesAndUnlocksDecideWhichUnitsAndPlatesTakePart) {
    // Levels are set before Open(), because the scene is built from the progress found at that
    // moment. The numbers are station ids, each with a level of its own.
    dc->SetMachineLevel(110, 3);  // the toaster
    dc->SetMachineLevel(120, 2);  // the coffee machine
    auto* scene = Open(1, 1);
    ASSERT_TRUE(scene);
    Frames(2);
    for (const char* n : {"Kitchen/Toaster1", "Kitchen/Toaster2", "Kitchen/Toaster3"})
        EXPECT_TRUE(scene->Find(n)->activeSelf()) << n;
    EXPECT_FALSE(scene->Find("Kitchen/Plates/Plate3")->activeSelf()) << "the plates are a station of their own";
    auto* group = scene->Find("Kitchen/CoffeeMachine")->GetComponent<MultiWaterMachine>();
    // Level 2 of three units: indices 0 and 1 take part and index 2 stays off.
    EXPECT_EQ(group->machineLevel, 2);
    EXPECT_TRUE(group->machines[1]->gameObject()->activeSelf());
    EXPECT_FALSE(group->machines[2]->gameObject()->activeSelf());
    // The saucers under the coffee machine follow its level.
    EXPECT_TRUE(scene->Find("Kitchen/Plates/CoffeeSaucer2")->activeSelf());
    EXPECT_FALSE(scene->Find("Kitchen/Plates/CoffeeSaucer3")->activeSelf());
    dc->SetMachineLevel(100, 2);  // the serving plates
    // The plates' new level shows in a newly opened scene, so it is opened again. From here on
    // `group` belongs to the earlier scene and must not be used.
    scene = Open(1, 1);
    ASSERT_TRUE(scene);
    Frames(2);
    EXPECT_TRUE(scene->Find("Kitchen/Plates/Plate3")->activeSelf());

    // Restaurant 2: the fryer opens at level 5, the hot dog corner at 10.
    auto* early = Open(2, 1);
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->Find("Kitchen/HotDogBunTray")->activeSelf());
    EXPECT_FALSE(early->Find("Kitchen/Plates/HotDogPlate1")->activeSelf());
    EXPECT_FALSE(early->Find("Kitchen/Fryer1")->activeSelf());
    EXPECT_TRUE(early->Find("Kitchen/Grill1")->activeSelf());
    EXPECT_TRUE(early->Find("Kitchen/BunTray")->activeSelf());
    // Level 18 lies past both openings, 5 and 10, so the units that were off at level 1 are now
    // on.
    auto* later = Open(2, 18);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->Find("Kitchen/HotDogBunTray")->activeSelf());
    EXPECT_TRUE(later->Find("Kitchen/SausageGrill1")->activeSelf());
    EXPECT_TRUE(later->Find("Kitchen/Plates/HotDogPlate1")->activeSelf());
    EXPECT_TRUE(later->Find("Kitchen/Fryer1")->activeSelf());
    // Reaching the level opens the fryer but doesn't upgrade it, so its second unit stays off.
    EXPECT_FALSE(later->Find("Kitchen/Fryer2")->activeSelf());
}

TEST_F(SceneBuild, AMissingOrUnsoundLayoutLeavesAnErrorNoticeNotACrash) {
    // The capture has to exist before the scene loads, since the message it looks for is logged
    // during the build.
    engine::Log::Capture log;
    // BuildScene gets no layout name; it goes by the name of the scene, as the logged path shows.
    // Loading still yields a scene, with the notice in place of a kitchen.
    engine::SceneManager::Register("Restaurant99", &RestaurantSceneBuilder::BuildScene);
    auto* scene = engine::SceneManager::LoadScene("Restaurant99");
    ASSERT_TRUE(scene);
    EXPECT_TRUE(scene->Find("Canvas/Error"));
    EXPECT_FALSE(scene->Find("Kitchen"));
    EXPECT_TRUE(log.Contains("no layout file Scenes/Restaurant99"));
    std::string error;
    EXPECT_FALSE(RestaurantScenes::PrepareLevel(99, 1, &error));
    // Restaurant 1 exists here, so this refusal is about the level and not the restaurant. The
    // text checked next is from this second call.
    EXPECT_FALSE(RestaurantScenes::PrepareLevel(1, 99, &error));
    EXPECT_NE(error.find("no level 99"), std::string::npos);
}

// Accepts two numbers from 1 up, joined by a single dash, with no sign, space or trailing text.
// "9999999-1" has the right form and is refused for the size of its chapter.
TEST(SceneLevelOption, ChapterDashIdIsParsedStrictly) {
    EXPECT_EQ(RestaurantScenes::ParseLevel("1-3"), std::make_pair(1, 3));
    EXPECT_EQ(RestaurantScenes::ParseLevel("2-30"), std::make_pair(2, 30));
    for (const char* bad : {"", "1", "1-", "-3", "0-1", "1-0", "a-b", "1-3-4", "1 -3", "+1-3", "1-3x", "9999999-1"})
        EXPECT_FALSE(RestaurantScenes::ParseLevel(bad)) << bad;
}

// The development option's way in: the start scene has made the services, then the level scene
// replaces it; the services stay and the level plays with the chosen level.
using OpenFromStart = scenetest::SceneEnvironmentTest;

TEST_F(OpenFromStart, TheLevelSceneReplacesTheStartSceneAndKeepsItsServices) {
    engine::SceneManager::Register("Start", [](engine::Scene& s) { BuildStartScene(s); });
    RestaurantScenes::Register();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Start"));
    // The address is kept to compare after the switch: a store made anew by the level scene would
    // also be non-null, but it would not be this one.
    auto* levels = LevelDataController::instance.get();
    ASSERT_TRUE(levels);
    std::string error;
    ASSERT_TRUE(RestaurantScenes::OpenLevel("1-7", &error)) << error;
    Frames(3);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Start"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Restaurant1");
    EXPECT_EQ(LevelDataController::instance.get(), levels);  // the start scene's store, kept
    ASSERT_TRUE(DataController::Instance);
    EXPECT_EQ(DataController::Instance->currentChapter, 1);
    EXPECT_FALSE(DataController::Instance->customerScriptables.empty());
    auto* game = engine::FindObjectOfType<GameController>();
    ASSERT_TRUE(game);
    // The 7 of "1-7" has to travel from the option's text through OpenLevel() into the running
    // game.
    EXPECT_EQ(game->levelData.id, 7);
    Seconds(12);  // past the goals card and the first wave's start
    EXPECT_FALSE(CustomerFactory::Instance()->activeCustomers.empty());

    // A bad level must be refused before the scene change begins, so the kitchen opened above is
    // still the active scene afterwards.
    EXPECT_FALSE(RestaurantScenes::OpenLevel("1-99", &error));
    EXPECT_NE(error.find("no level 99"), std::string::npos);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Restaurant1");  // nothing was unloaded
}
