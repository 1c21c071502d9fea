#include "kitchen/tutorials/StationTutorialScenes.h"

#include "core/CustomerScriptable.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "kitchen/CustomerController.h"
#include "kitchen/scene/RestaurantSceneBuilder.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "kitchen/tutorials/FirstPlayScenes.h"
#include "kitchen/tutorials/AsparagusMachineTutorialController.h"
#include "kitchen/tutorials/BurgerTutorialController.h"
#include "kitchen/tutorials/FoieGrasMachineTutorialController.h"
#include "kitchen/tutorials/MachineTutorialController.h"
#include "kitchen/tutorials/MachineTutorialRestaurant6.h"
#include "kitchen/tutorials/OrangeMachineTutorial.h"
#include "kitchen/tutorials/PuddingTutorialController.h"
#include "kitchen/tutorials/YakitoriTutorialController.h"

#include <fmt/format.h>

#include <algorithm>
#include <type_traits>

namespace jambry {
namespace {

using engine::GameObject;

// The object of a layout name when it takes part in this play (built and active), else null.
GameObject* Active(const std::map<std::string, GameObject*>& objects, const std::string& name) {
    auto it = objects.find(name);
    if (it == objects.end() || !it->second || !it->second->activeInHierarchy()) return nullptr;
    return it->second;
}

template <class T>
T* Part(GameObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
}

const StationTutorialScenes::Entry* EntryOf(const std::string& scene) {
    for (const auto& e : StationTutorialScenes::Entries())
        if (scene == e.scene) return &e;
    return nullptr;
}

}  // namespace

const std::vector<StationTutorialScenes::Entry>& StationTutorialScenes::Entries() {
    static const std::vector<Entry> entries{
        {2, 1, "Restaurant2_1", 1},    {2, 5, "Restaurant2_2", 2},    {2, 25, "Restaurant2_3", 3},
        {3, 1, "Restaurant3_1", 1},    {3, 8, "Restaurant3_2", 2},    {3, 30, "Restaurant3_3", 3},
        {4, 1, "Restaurant4_1", 1},    {4, 5, "Restaurant4_2", 2},    {5, 1, "Restaurant5_1", 1},
        {5, 8, "Restaurant5_2", 2},    {6, 1, "Restaurant6_1", 1},    {7, 1, "Restaurant7_1", 1},
        {7, 5, "Restaurant7_2", 2},    {7, 15, "Restaurant7_3", 3},   {8, 1, "Restaurant8_1", 1},
        {8, 3, "Restaurant8_2", 2},    {8, 10, "Restaurant8_3", 3},   {8, 18, "Restaurant8_4", 4},
        {9, 1, "Restaurant9_1", 1},    {9, 5, "Restaurant9_2", 2},    {9, 11, "Restaurant9_3", 3},
        {10, 1, "Restaurant10_1", 1},  {10, 3, "Restaurant10_2", 2},  {10, 9, "Restaurant10_3", 3},
        {11, 1, "Restaurant11_1", 1},  {11, 3, "Restaurant11_2", 2},  {12, 1, "Restaurant12_1", 1},
        {12, 5, "Restaurant12_2", 2},  {12, 18, "Restaurant12_3", 3}, {13, 1, "Restaurant13_1", 1},
        {14, 1, "Restaurant14_1", 1},
    };
    return entries;
}

void StationTutorialScenes::Register() {
    for (const auto& e : Entries())
        if (engine::Assets::Exists(fmt::format("Scenes/Restaurant{}", e.chapter)))
            engine::SceneManager::Register(e.scene, &StationTutorialScenes::BuildScene);
}

void StationTutorialScenes::BuildScene(engine::Scene& scene) {
    const auto* entry = EntryOf(scene.name());
    if (!entry) return;
    // The level map prepares the level before loading the scene; a development run plays the
    // table's level.
    auto* store = LevelDataController::instance.get();
    std::string error;
    if (!store || !store->currentLevel || store->currentLevel->chapter != entry->chapter) {
        if (!RestaurantScenes::PrepareLevel(entry->chapter, entry->level, &error))
            engine::Log::Error("Scene {}: {}", scene.name(), error);
    } else {
        RestaurantScenes::EnsureServices();
    }
    const std::string kitchen = fmt::format("Restaurant{}", entry->chapter);
    auto layout = RestaurantLayout::Load(kitchen, &error);
    if (!layout) {
        engine::Log::Error("Scene {}: {}", scene.name(), error);
        RestaurantSceneBuilder::BuildKitchen(kitchen);  // its error notice
        return;
    }
    const auto objects = RestaurantSceneBuilder::Build(*layout, {true, false});

    // What is taught: the holder of this scene, its first station, a dish of that station (plain,
    // else with one of the kitchen's toppings) and the station's first plate.
    const LayoutHolder* holder = nullptr;
    if (!layout->holders.empty())
        holder = &layout->holders[std::min<std::size_t>(static_cast<std::size_t>(entry->index - 1), layout->holders.size() - 1)];
    const LayoutStation* station = nullptr;
    if (holder && !holder->machines.empty())
        for (const auto& s : layout->stations)
            if (s.name == holder->machines.front()) station = &s;
    const LayoutDish* dish = nullptr;
    const LayoutTopping* topping = nullptr;
    if (station) {
        for (const auto& d : layout->dishes)
            if (d.orderable && d.ingredientIds.size() == 1 && d.ingredientIds[0] == station->foodId) dish = &d;
        for (const auto& d : layout->dishes) {
            if (dish) break;
            if (!d.orderable || d.ingredientIds.size() != 2 || d.ingredientIds[0] != station->foodId) continue;
            for (const auto& t : layout->toppings)
                if (t.foodId == d.ingredientIds[1] && Active(objects, t.name)) {
                    dish = &d;
                    topping = &t;
                    break;
                }
        }
        // Else the smallest orderable dish made with the station's food (its order shows what is
        // taught; the steps the kitchen has go on from there).
        const LayoutDish* found = dish;
        for (const auto& d : layout->dishes) {
            if (found || !d.orderable) continue;
            const auto& ids = d.ingredientIds;
            if (std::find(ids.begin(), ids.end(), station->foodId) == ids.end()) continue;
            if (!dish || ids.size() < dish->ingredientIds.size()) dish = &d;
        }
    }
    if (!holder || !station || !dish)
        engine::Log::Warning("Scene {}: no station to teach in kitchen {}; its steps are skipped", scene.name(), kitchen);

    GameObject* holderObj = holder ? Active(objects, holder->name) : nullptr;
    GameObject* stationObj = station ? Active(objects, station->name) : nullptr;
    GameObject* toppingObj = topping ? Active(objects, topping->name) : nullptr;
    GameObject* plateObj = station && !station->plates.empty() ? Active(objects, station->plates.front()) : nullptr;
    GameObject* seat = layout->seats.empty() ? nullptr : Active(objects, layout->seats.front().name);
    GameObject* door = layout->doors.empty() ? nullptr : Active(objects, layout->doors.front().name);
    auto place = [&](std::vector<int> orders, GameObject* at) -> CustomerController* {
        auto* dc = DataController::Instance.get();
        if (!dc || dc->customerScriptables.empty() || orders.empty()) return nullptr;
        return FirstPlayScenes::PlaceCustomer(dc->customerScriptables.front(), door, at, std::move(orders));
    };
    // The first station of a kind, and its first plate.
    auto stationOfKind = [&](const std::string& kind) -> const LayoutStation* {
        for (const auto& st : layout->stations)
            if (st.kind == kind && Active(objects, st.name)) return &st;
        return nullptr;
    };
    auto firstPlate = [&](const LayoutStation* st) -> GameObject* {
        return st && !st->plates.empty() ? Active(objects, st->plates.front()) : nullptr;
    };
    const std::string name = scene.name();

    // Each step exists only when its target takes part in this play.
    auto* obj = GameObject::Create("MachineTutorial");
    auto step = [obj](auto* tut, auto handler, const char* stepName, const char* key, GameObject* target, float boxY) {
        using T = std::remove_pointer_t<decltype(tut)>;
        engine::Ref<T> ref(tut);
        return engine::Ref<GameObject>(FirstPlayScenes::Step(obj, stepName, key, target, boxY, [ref, handler] {
            if (auto* t = ref.get()) (t->*handler)();
        }));
    };
    auto stepIf = [&](bool on, auto* tut, auto handler, const char* stepName, const char* key, GameObject* target, float boxY) {
        return on ? step(tut, handler, stepName, key, target, boxY) : engine::Ref<GameObject>();
    };

    if (name == "Restaurant2_1") {
        // The burger: the patty onto the bun, then the burger plate.
        auto* tut = obj->AddComponent<BurgerTutorialController>();
        using B = BurgerTutorialController;
        const auto* bun = stationOfKind("BunMachine");
        const bool ordered = place({dish ? dish->foodId : B::BurgerDish}, seat) != nullptr;
        tut->orderTut = stepIf(ordered, tut, &B::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->steakTut = stepIf(holderObj, tut, &B::OnClickSteakTut, "SteakTut", "tut_st_holder", holderObj, 300);
        tut->steakmachineTut = stepIf(stationObj, tut, &B::OnClickSteakMachineTut, "SteakMachineTut", "tut_st_machine", stationObj, 300);
        tut->burgerTut = stepIf(plateObj, tut, &B::OnClickBurgerTut, "BurgerTut", "tut_st_plate", plateObj, -500);
        tut->bunMachine = Part<BunMachine>(bun ? Active(objects, bun->name) : nullptr);
        tut->steakHolder = Part<IngredientHolder>(holderObj);
        tut->steakMachine = Part<Machine>(stationObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (name == "Restaurant2_3") {
        // The pudding booster, over whatever the placed customer orders.
        auto* tut = obj->AddComponent<PuddingTutorialController>();
        place({dish ? dish->foodId : 0}, seat);
        tut->puddingTutorialPanel = step(tut, &PuddingTutorialController::OnClickUsePudding, "PuddingTut", "tut_st_pudding", nullptr, -200);
        return;
    }
    if (name == "Restaurant4_1") {
        auto* tut = obj->AddComponent<YakitoriTutorialController>();
        using Y = YakitoriTutorialController;
        const bool ordered = place({dish ? dish->foodId : 0}, seat) != nullptr;
        tut->machineId = station ? station->id : 0;
        tut->orderTutPanel = stepIf(ordered, tut, &Y::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->IngredientHolderTutPanel = stepIf(holderObj, tut, &Y::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
        tut->FoodTutPanel = stepIf(plateObj, tut, &Y::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
        tut->ingredientHolder = Part<IngredientHolder>(holderObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (name == "Restaurant9_3") {
        // The orange press: a tap fills it and it serves its juice.
        auto* tut = obj->AddComponent<OrangeMachineTutorial>();
        using O = OrangeMachineTutorial;
        const LayoutStation* press = nullptr;
        for (const auto& st : layout->stations)
            if (st.id == 903 && Active(objects, st.name) && !press) press = &st;
        GameObject* pressObj = press ? Active(objects, press->name) : nullptr;
        const bool ordered = press && place({press->foodId}, seat) != nullptr;
        tut->orderTutPanel = stepIf(ordered, tut, &O::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->MachineTutPanel = stepIf(pressObj, tut, &O::OnClickMachineTut, "MachineTut", "tut_st_fill", pressObj, 300);
        tut->FoodTutPanel = stepIf(pressObj, tut, &O::OnClickFoodTut, "FoodTut", "tut_st_drink", pressObj, 300);
        tut->Machine = Part<Machine>(pressObj);
        tut->servePlate = Part<ServePlateController>(firstPlate(press));
        return;
    }
    if (name == "Restaurant12_1") {
        auto* tut = obj->AddComponent<FoieGrasMachineTutorialController>();
        using F = FoieGrasMachineTutorialController;
        const bool ordered = place({dish ? dish->foodId : 0}, seat) != nullptr;
        tut->tutorialPanels[0] = stepIf(ordered, tut, &F::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->tutorialPanels[1] = stepIf(holderObj, tut, &F::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
        tut->tutorialPanels[2] = stepIf(stationObj, tut, &F::OnClickMachineTut, "MachineTut", "tut_st_machine", stationObj, 300);
        tut->tutorialPanels[3] = stepIf(plateObj, tut, &F::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
        tut->ingredientHolder = Part<IngredientHolder>(holderObj);
        tut->machine = Part<Machine>(stationObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (name == "Restaurant14_1") {
        // The fries beside the burger: the fry station by a tap, the grill through its tray.
        auto* tut = obj->AddComponent<AsparagusMachineTutorialController>();
        using A = AsparagusMachineTutorialController;
        const auto* side = stationOfKind("FrenchFriedMachine");
        GameObject* sideObj = side ? Active(objects, side->name) : nullptr;
        GameObject* sidePlate = firstPlate(side);
        std::vector<int> orders;
        if (side) orders.push_back(side->foodId);
        if (dish) orders.push_back(dish->foodId);
        const bool ordered = place(orders, seat) != nullptr;
        tut->tutorialPanels[0] = stepIf(ordered, tut, &A::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->tutorialPanels[1] = stepIf(sideObj, tut, &A::OnclickAsparagusMachine, "SideMachineTut", "tut_st_fill", sideObj, 300);
        tut->tutorialPanels[2] = stepIf(holderObj, tut, &A::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
        tut->tutorialPanels[3] = stepIf(stationObj, tut, &A::OnClickChickenMachineTut, "MachineTut", "tut_st_machine", stationObj, 300);
        tut->tutorialPanels[4] = stepIf(toppingObj, tut, &A::OnClickIngredientTut, "IngredientTut", "tut_st_topping", toppingObj, 300);
        tut->tutorialPanels[5] = stepIf(sidePlate, tut, &A::OnClickAsparagusFood, "SideFoodTut", "tut_st_plate", sidePlate, -500);
        tut->tutorialPanels[6] = stepIf(plateObj, tut, &A::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
        tut->ingredientHolder = Part<IngredientHolder>(holderObj);
        tut->machine = Part<Machine>(stationObj);
        tut->asparagusMachine = Part<Machine>(sideObj);
        tut->ingredientTopping = Part<ToppingIngredient>(toppingObj);
        tut->FoodservePlate = Part<ServePlateController>(plateObj);
        tut->asparagusServePlate = Part<ServePlateController>(sidePlate);
        return;
    }

    MachineTutorialController* tut = nullptr;
    MachineTutorialRestaurant6* r6 = nullptr;
    if (name == "Restaurant6_1") tut = r6 = obj->AddComponent<MachineTutorialRestaurant6>();
    else tut = obj->AddComponent<MachineTutorialController>();
    using M = MachineTutorialController;
    const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
    tut->tutorialPanels[0] = stepIf(ordered, tut, &M::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
    tut->tutorialPanels[1] = stepIf(holderObj, tut, &M::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
    tut->tutorialPanels[2] = stepIf(stationObj, tut, &M::OnClickMachineTut, "MachineTut", "tut_st_machine", stationObj, 300);
    tut->tutorialPanels[3] = stepIf(toppingObj, tut, &M::OnClickIngredientTut, "IngredientTut", "tut_st_topping", toppingObj, 300);
    tut->tutorialPanels[4] = stepIf(plateObj, tut, &M::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
    tut->ingredientHolder = Part<IngredientHolder>(holderObj);
    tut->machine = Part<Machine>(stationObj);
    tut->ingredientTopping = Part<ToppingIngredient>(toppingObj);
    tut->servePlate = Part<ServePlateController>(plateObj);
    if (!r6) return;
    // The second pass: the station filled by a tap (the cocoa whisk) for a second customer at the
    // next seat, who walks in after the first dish.
    using R = MachineTutorialRestaurant6;
    const LayoutStation* second = nullptr;
    for (const auto& st : layout->stations)
        if (!second && station && st.id != station->id && st.kind != "IceCreamMachine" && Active(objects, st.name) &&
            !st.plates.empty())
            second = &st;
    GameObject* secondObj = second ? Active(objects, second->name) : nullptr;
    GameObject* secondPlate = firstPlate(second);
    GameObject* seat2 = layout->seats.size() > 1 ? Active(objects, layout->seats[1].name) : nullptr;
    CustomerController* customer2 = second ? place({second->foodId}, seat2) : nullptr;
    if (customer2) customer2->gameObject()->SetActive(false);
    r6->customerController = customer2;
    r6->tutorialPanels_2[0] = stepIf(customer2, r6, &R::OnClickOrderTut_2, "OrderTut2", "tut_st_order", seat2, 300);
    r6->tutorialPanels_2[1] = stepIf(secondObj, r6, &R::OnClickMachineTut_2, "MachineTut2", "tut_st_fill", secondObj, 300);
    r6->tutorialPanels_2[2] = stepIf(secondPlate, r6, &R::OnClickFoodTut_2, "FoodTut2", "tut_st_plate", secondPlate, -500);
    r6->mousseMachine = Part<Machine>(secondObj);
    r6->mouseServePlate = Part<ServePlateController>(secondPlate);
}

}  // namespace jambry
