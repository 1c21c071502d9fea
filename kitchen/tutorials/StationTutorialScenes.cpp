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
#include "kitchen/tutorials/MachineTutorialController.h"

#include <fmt/format.h>

#include <algorithm>

namespace jambry {
namespace {

using engine::GameObject;

// The object of a layout name when it takes part in this play (built and active), else null.
GameObject* Active(const std::map<std::string, GameObject*>& objects, const std::string& name) {
    auto it = objects.find(name);
    if (it == objects.end() || !it->second || !it->second->activeInHierarchy()) return nullptr;
    return it->second;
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

    auto* obj = GameObject::Create("MachineTutorial");
    auto* tut = obj->AddComponent<MachineTutorialController>();
    engine::Ref<MachineTutorialController> ref(tut);
    auto on = [ref](void (MachineTutorialController::*handler)()) {
        return [ref, handler] {
            if (auto* t = ref.get()) (t->*handler)();
        };
    };
    GameObject* holderObj = holder ? Active(objects, holder->name) : nullptr;
    GameObject* stationObj = station ? Active(objects, station->name) : nullptr;
    GameObject* toppingObj = topping ? Active(objects, topping->name) : nullptr;
    GameObject* plateObj = station && !station->plates.empty() ? Active(objects, station->plates.front()) : nullptr;
    GameObject* seat = layout->seats.empty() ? nullptr : Active(objects, layout->seats.front().name);
    GameObject* door = layout->doors.empty() ? nullptr : Active(objects, layout->doors.front().name);

    CustomerController* customer = nullptr;
    if (auto* dc = DataController::Instance.get(); dc && !dc->customerScriptables.empty() && dish)
        customer = FirstPlayScenes::PlaceCustomer(dc->customerScriptables.front(), door, seat, {dish->foodId});
    // Each step exists only when its target takes part in this play.
    if (customer) tut->tutorialPanels[0] = FirstPlayScenes::Step(obj, "OrderTut", "tut_st_order", seat, 300, on(&MachineTutorialController::OnClickOrderTut));
    if (holderObj) tut->tutorialPanels[1] = FirstPlayScenes::Step(obj, "HolderTut", "tut_st_holder", holderObj, 300, on(&MachineTutorialController::OnClickHolderTut));
    if (stationObj) tut->tutorialPanels[2] = FirstPlayScenes::Step(obj, "MachineTut", "tut_st_machine", stationObj, 300, on(&MachineTutorialController::OnClickMachineTut));
    if (toppingObj) tut->tutorialPanels[3] = FirstPlayScenes::Step(obj, "IngredientTut", "tut_st_topping", toppingObj, 300, on(&MachineTutorialController::OnClickIngredientTut));
    if (plateObj) tut->tutorialPanels[4] = FirstPlayScenes::Step(obj, "FoodTut", "tut_st_plate", plateObj, -500, on(&MachineTutorialController::OnClickFoodTut));
    tut->ingredientHolder = holderObj ? holderObj->GetComponent<IngredientHolder>() : nullptr;
    tut->machine = stationObj ? stationObj->GetComponent<Machine>() : nullptr;
    tut->ingredientTopping = toppingObj ? toppingObj->GetComponent<ToppingIngredient>() : nullptr;
    tut->servePlate = plateObj ? plateObj->GetComponent<ServePlateController>() : nullptr;
}

}  // namespace jambry
