/*
 * Turns a row of a table into a playable lesson scene. Register binds the scene names to one
 * builder, BuildScene, which finds its row by the scene's name, makes sure level data is there,
 * and builds the kitchen from its layout. Small lookups then pick the station, holder, plate and
 * dish from what was really built, and one tutorial component, chosen by the row's lesson, is
 * wired to them. A target that is absent travels through all this as null and ends as an empty
 * step, so the kitchen must be built before anything is looked up.
 */
#include "kitchen/tutorials/StationTutorialScenes.h"

#include "core/CustomerScriptable.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/RestaurantData.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "kitchen/CustomerController.h"
#include "kitchen/scene/RestaurantSceneBuilder.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "kitchen/tutorials/FirstPlayScenes.h"
#include "kitchen/tutorials/AsparagusMachineTutorialController.h"
#include "kitchen/tutorials/BurgerTutorialController.h"
#include "kitchen/tutorials/FoieGrasMachineTutorialController.h"
#include "kitchen/tutorials/IceCreamTutorialController.h"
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
    // An object under an inactive parent counts as absent too, because activeInHierarchy looks at
    // the whole chain of parents.
    auto it = objects.find(name);
    if (it == objects.end() || !it->second || !it->second->activeInHierarchy()) return nullptr;
    return it->second;
}

// Lets a null object through as a null component, so the wiring below can assign references
// without testing whether their target exists.
template <class T>
T* Part(GameObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
}

// Compares the text of the names. The returned pointer stays valid because the table is a static
// that is not changed after it is built.
const StationTutorialScenes::Entry* EntryOf(const std::string& scene) {
    for (const auto& e : StationTutorialScenes::Entries())
        if (scene == e.scene) return &e;
    return nullptr;
}

}  // namespace

const std::vector<StationTutorialScenes::Entry>& StationTutorialScenes::Entries() {
    // A row gives chapter, level, scene, station, lesson and, for 6-1 and 14-1 only, a second
    // station (610 and 1410); elsewhere that is 0, which unitOf matches to nothing. The lesson
    // must be spelled exactly as BuildScene compares it: a string with no branch of its own, as
    // "Machine" is, falls through to the general machine lesson at the end.
    static const std::vector<Entry> entries{
        {2, 1, "Restaurant2_1", 201, "Burger"},       {2, 5, "Restaurant2_2", 205, "Machine"},
        {2, 25, "Restaurant2_3", 0, "Pudding"},       {3, 1, "Restaurant3_1", 300, "Machine"},
        {3, 8, "Restaurant3_2", 310, "IceCream"},     {3, 30, "Restaurant3_3", 320, "Machine"},
        {4, 1, "Restaurant4_1", 400, "Yakitori"},     {4, 5, "Restaurant4_2", 410, "Machine"},
        {5, 1, "Restaurant5_1", 500, "Machine"},      {5, 8, "Restaurant5_2", 510, "Machine"},
        {6, 1, "Restaurant6_1", 600, "Restaurant6", 610},
        {7, 1, "Restaurant7_1", 700, "Machine"},      {7, 5, "Restaurant7_2", 710, "Machine"},
        {7, 15, "Restaurant7_3", 720, "Machine"},     {8, 1, "Restaurant8_1", 800, "Fill"},
        {8, 3, "Restaurant8_2", 810, "Fill"},         {8, 10, "Restaurant8_3", 820, "Machine"},
        {8, 18, "Restaurant8_4", 830, "Fill"},        {9, 1, "Restaurant9_1", 900, "Machine"},
        {9, 5, "Restaurant9_2", 910, "Fill"},         {9, 11, "Restaurant9_3", 920, "Fill"},
        {10, 1, "Restaurant10_1", 1010, "Burger"},    {10, 3, "Restaurant10_2", 1030, "Fill"},
        {10, 9, "Restaurant10_3", 1020, "Burger"},    {11, 1, "Restaurant11_1", 1110, "Machine"},
        {11, 3, "Restaurant11_2", 1120, "Fill"},      {12, 1, "Restaurant12_1", 1200, "FoieGras"},
        {12, 5, "Restaurant12_2", 1210, "Fill"},      {12, 18, "Restaurant12_3", 1220, "Fill"},
        {13, 1, "Restaurant13_1", 1310, "Fill"},      {14, 1, "Restaurant14_1", 1400, "Asparagus", 1410},
    };
    return entries;
}

void StationTutorialScenes::Register() {
    // The asset tested is the restaurant's, not the lesson's: Restaurant2_1, Restaurant2_2 and
    // Restaurant2_3 all depend on Scenes/Restaurant2. One builder serves the whole table, so the
    // scene name is the only thing that tells the lessons apart.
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
    // Only the chapter is compared, so a level already prepared for this restaurant is kept
    // whatever its number. The unlock tests further down use the row's level, not the prepared
    // one.
    if (!store || !store->currentLevel || store->currentLevel->chapter != entry->chapter) {
        // A failure here is logged and the build goes on; only a layout that cannot be loaded ends
        // it early.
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
    // Keyed by layout name. The lookups below go through this map, so a layout entry that was not
    // built, or was built inactive, is treated as not being in the kitchen.
    const auto objects = RestaurantSceneBuilder::Build(*layout, {true, false});
    const std::string lesson = entry->lesson;
    auto* dc = DataController::Instance.get();
    // With no restaurant data, open() answers false for any ingredient. dishOf then finds no dish,
    // so no customer is placed and the order step is dropped, while steps that point at stations
    // can still be made.
    const RestaurantData* restaurant = dc ? dc->GetRestaurantById(entry->chapter) : nullptr;
    auto open = [&](int ingredient) {
        const auto* i = restaurant ? restaurant->GetIngredient(ingredient) : nullptr;
        return i && i->IsUnlocked(entry->level);
    };

    // The first unit of a station, the holder that feeds it and the bun tray that shares its plates.
    auto unitOf = [&](int id) -> const LayoutStation* {
        // Several units may share an id; the first active one in layout order is taught. Id 0
        // stands for no station and is refused before the comparison.
        for (const auto& st : layout->stations)
            if (id != 0 && st.id == id && Active(objects, st.name)) return &st;
        return nullptr;
    };
    // Holders list the machines they feed by name, so the match is on the unit's name, not on its
    // id. Whether the holder itself is active is tested later, through obj_.
    auto holderOf = [&](const LayoutStation* st) -> const LayoutHolder* {
        for (const auto& h : layout->holders)
            if (st && std::find(h.machines.begin(), h.machines.end(), st->name) != h.machines.end()) return &h;
        return nullptr;
    };
    // A tray belongs to the station when its plate list contains the station's first plate. With
    // station plates {P1, P2}, a tray listing P1 matches and one listing only P2 does not. The
    // emptiness test has to come before front().
    auto trayOf = [&](const LayoutStation* st) -> const LayoutStation* {
        for (const auto& t : layout->stations)
            if (st && (t.kind == "BunMachine" || t.kind == "BurgerBunHolder") && !st->plates.empty() && Active(objects, t.name) &&
                std::find(t.plates.begin(), t.plates.end(), st->plates.front()) != t.plates.end())
                return &t;
        return nullptr;
    };
    // An inactive topping is passed over, which makes dishOf reject dishes that need it.
    auto toppingOf = [&](int ingredient) -> const LayoutTopping* {
        for (const auto& t : layout->toppings)
            if (t.foodId == ingredient && Active(objects, t.name)) return &t;
        return nullptr;
    };
    // The dish taught: open at this level, made of the station's food, the tray's base and the
    // side's food where there are, and at most `toppings` toppings (exactly that many when asked);
    // the smallest such dish.
    auto dishOf = [&](const LayoutStation* st, const LayoutStation* tray, const LayoutStation* side, int toppings,
                      bool exact) -> const LayoutDish* {
        const LayoutDish* best = nullptr;
        if (!st) return nullptr;
        // Candidates pass three filters: they can be ordered, they contain the required foods, and
        // their remaining ingredients are toppings within the limit. A null tray or side adds no
        // requirement.
        for (const auto& d : layout->dishes) {
            if (!d.orderable) continue;
            const auto& ids = d.ingredientIds;
            auto has = [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
            if (!has(st->foodId) || (tray && !has(tray->foodId)) || (side && !has(side->foodId))) continue;
            // Counts the ingredients beyond the station, tray and side foods. With a tray and a
            // limit of 0, a dish of just the station's and the tray's food ends with tops 0 and
            // passes; one topping more makes tops 1 and rules it out.
            int tops = 0;
            bool ok = true;
            for (int id : ids) {
                // The unlock test covers the station's, tray's and side's foods as well, which is
                // why it comes before the continue.
                ok = ok && open(id);
                if (id == st->foodId || (tray && id == tray->foodId) || (side && id == side->foodId)) continue;
                // An ingredient that is neither a required food nor an active topping rules the
                // dish out, since the lesson has no step that could supply it.
                if (toppingOf(id)) ++tops;
                else ok = false;
            }
            if (!ok || tops > toppings || (exact && tops != toppings)) continue;
            // The strict comparison keeps the earlier dish on a tie: among dishes of 3, 2 and 2
            // ingredients, the first one with 2 is chosen.
            if (!best || ids.size() < best->ingredientIds.size()) best = &d;
        }
        return best;
    };
    // Takes the first ingredient, in the dish's own order, that has an active topping; the result
    // is null when no dish was found.
    auto toppingIn = [&](const LayoutDish* d) -> GameObject* {
        if (!d) return nullptr;
        for (int id : d->ingredientIds)
            if (const auto* t = toppingOf(id)) return Active(objects, t->name);
        return nullptr;
    };
    // Looks at the front plate only. Null covers a missing station, a station without plates and a
    // plate that is not active, and the "Fill" lesson relies on this to recognise a station that
    // serves without a plate.
    auto firstPlate = [&](const LayoutStation* st) -> GameObject* {
        return st && !st->plates.empty() ? Active(objects, st->plates.front()) : nullptr;
    };
    auto obj_ = [&](const std::string& n) { return Active(objects, n); };

    // The chain starts here: if no unit is active, station is null, and so are the holder, the
    // station object and the plate derived from it. The steps that need them then become empty.
    const LayoutStation* station = unitOf(entry->station);
    const LayoutHolder* holder = holderOf(station);
    GameObject* stationObj = station ? obj_(station->name) : nullptr;
    GameObject* holderObj = holder ? obj_(holder->name) : nullptr;
    GameObject* plateObj = firstPlate(station);
    GameObject* seat = layout->seats.empty() ? nullptr : Active(objects, layout->seats.front().name);
    GameObject* door = layout->doors.empty() ? nullptr : Active(objects, layout->doors.front().name);
    // Returns null, placing nobody, when there is no customer data, the order is empty or any dish
    // id is 0. Callers use the result to decide whether there is an order to explain.
    auto place = [&](std::vector<int> orders, GameObject* at) -> CustomerController* {
        if (!dc || dc->customerScriptables.empty() || orders.empty()) return nullptr;
        for (int id : orders)
            if (id == 0) return nullptr;
        return FirstPlayScenes::PlaceCustomer(dc->customerScriptables.front(), door, at, std::move(orders));
    };
    // The pudding row has station 0 on purpose, so a null station is expected there and is not
    // logged.
    if (lesson != "Pudding" && !station)
        engine::Log::Warning("Scene {}: station {} is not open in kitchen {} at level {}; its steps are skipped",
                             scene.name(), entry->station, kitchen, entry->level);

    // Each step exists only when its target takes part in this play.
    auto* obj = GameObject::Create("MachineTutorial");
    // Builds one overlay and binds its tap to a member function of the tutorial. The type is
    // deduced from tut, so handlers of different tutorial classes go through the same lambda.
    auto step = [obj](auto* tut, auto handler, const char* stepName, const char* key, GameObject* target, float boxY) {
        using T = std::remove_pointer_t<decltype(tut)>;
        // The callback holds a Ref instead of the raw pointer, so a tap that arrives after the
        // component is destroyed resolves to null and does nothing.
        engine::Ref<T> ref(tut);
        return engine::Ref<GameObject>(FirstPlayScenes::Step(obj, stepName, key, target, boxY, [ref, handler] {
            if (auto* t = ref.get()) (t->*handler)();
        }));
    };
    // The first argument is often the target pointer itself, converted to bool. When it is null
    // the result is an empty Ref, which ScriptedTutorial::Show treats as a missing overlay: it
    // logs the step and runs its tap at once.
    auto stepIf = [&](bool on, auto* tut, auto handler, const char* stepName, const char* key, GameObject* target, float boxY) {
        return on ? step(tut, handler, stepName, key, target, boxY) : engine::Ref<GameObject>();
    };

    if (lesson == "Burger") {
        // The bun onto the plate, the patty (or steak, or sausage) onto the bun, then the plate.
        auto* tut = obj->AddComponent<BurgerTutorialController>();
        using B = BurgerTutorialController;
        const auto* bun = trayOf(station);
        const auto* dish = dishOf(station, bun, nullptr, 0, false);
        GameObject* bunObj = bun ? obj_(bun->name) : nullptr;
        // The dish is tested first, so no customer is placed without one, and the order step
        // exists only if a customer was really placed. The other lessons that have an order step
        // follow the same pattern.
        const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
        if (dish) tut->dishId = dish->foodId;
        tut->orderTut = stepIf(ordered, tut, &B::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->bunTut = stepIf(bunObj, tut, &B::OnClickBunTut, "BunTut", "tut_st_bun", bunObj, 300);
        tut->steakTut = stepIf(holderObj, tut, &B::OnClickSteakTut, "SteakTut", "tut_st_holder", holderObj, 300);
        tut->steakmachineTut = stepIf(stationObj, tut, &B::OnClickSteakMachineTut, "SteakMachineTut", "tut_st_machine", stationObj, 300);
        tut->burgerTut = stepIf(plateObj, tut, &B::OnClickBurgerTut, "BurgerTut", "tut_st_plate", plateObj, -500);
        tut->bunMachine = Part<BunMachine>(bunObj);
        tut->steakHolder = Part<IngredientHolder>(holderObj);
        tut->steakMachine = Part<Machine>(stationObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (lesson == "Pudding") {
        // The pudding booster, over a dish of the kitchen's first station.
        auto* tut = obj->AddComponent<PuddingTutorialController>();
        const LayoutDish* dish = nullptr;
        // Goes on past active stations that yield no dish and keeps the first dish found; the
        // !dish test stops the search from then on, although the loop runs to its end.
        for (const auto& st : layout->stations)
            if (!dish && Active(objects, st.name)) dish = dishOf(&st, trayOf(&st), nullptr, 0, false);
        // With no dish the order is 0, which place() refuses, so the scene has no customer. The
        // result is not needed because this lesson has no order step.
        place({dish ? dish->foodId : 0}, seat);
        // Made with step, not stepIf: the panel points at no kitchen object, so there is no target
        // whose absence could drop it.
        tut->puddingTutorialPanel = step(tut, &PuddingTutorialController::OnClickUsePudding, "PuddingTut", "tut_st_pudding", nullptr, -200);
        return;
    }
    if (lesson == "Yakitori") {
        auto* tut = obj->AddComponent<YakitoriTutorialController>();
        using Y = YakitoriTutorialController;
        // A limit of 0 toppings means a dish of the station's food alone, since no tray or side is
        // passed either.
        const auto* dish = dishOf(station, nullptr, nullptr, 0, false);
        const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
        // This lesson has no step on the station itself, only on its holder and plate, so the
        // tutorial gets the station's id instead of a component; 0 means the station is not open.
        tut->machineId = station ? station->id : 0;
        tut->orderTutPanel = stepIf(ordered, tut, &Y::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->IngredientHolderTutPanel = stepIf(holderObj, tut, &Y::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
        tut->FoodTutPanel = stepIf(plateObj, tut, &Y::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
        tut->ingredientHolder = Part<IngredientHolder>(holderObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (lesson == "IceCream") {
        // The machine filled by a tap, then its plate.
        auto* tut = obj->AddComponent<IceCreamTutorialController>();
        using I = IceCreamTutorialController;
        const auto* dish = dishOf(station, nullptr, nullptr, 0, false);
        const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
        tut->orderTut = stepIf(ordered, tut, &I::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->iceCreamMachineTut = stepIf(stationObj, tut, &I::OnClickIceCreamMachineTut, "MachineTut", "tut_st_fill", stationObj, 300);
        tut->iceCreamTut = stepIf(plateObj, tut, &I::OnClickIceCreamTut, "FoodTut", "tut_st_plate", plateObj, -500);
        tut->iceCreamMachine = Part<IceCreamMachine>(stationObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (lesson == "Fill") {
        // A station filled by a tap (a pot, a press, a dispenser): fill it, then serve its plate, or
        // the drink straight from a dispenser that has none.
        auto* tut = obj->AddComponent<OrangeMachineTutorial>();
        using O = OrangeMachineTutorial;
        const auto* dish = dishOf(station, nullptr, nullptr, 0, false);
        const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
        // Without an active plate the serving step falls back to the station, so the fill and
        // serve steps both point at stationObj. The message and the box position follow the same
        // plateObj test and must change together with it.
        GameObject* target = plateObj ? plateObj : stationObj;
        tut->orderTutPanel = stepIf(ordered, tut, &O::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->MachineTutPanel = stepIf(stationObj, tut, &O::OnClickMachineTut, "MachineTut", "tut_st_fill", stationObj, 300);
        tut->FoodTutPanel = stepIf(target, tut, &O::OnClickFoodTut, "FoodTut", plateObj ? "tut_st_plate" : "tut_st_drink",
                                   target, plateObj ? -500.0f : 300.0f);
        tut->Machine = Part<Machine>(stationObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (lesson == "FoieGras") {
        auto* tut = obj->AddComponent<FoieGrasMachineTutorialController>();
        using F = FoieGrasMachineTutorialController;
        const auto* dish = dishOf(station, nullptr, nullptr, 0, false);
        const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
        // The slots are the order of the lesson: customer, holder, station, plate. A step left
        // empty keeps its slot, so the later ones do not move up.
        tut->tutorialPanels[0] = stepIf(ordered, tut, &F::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->tutorialPanels[1] = stepIf(holderObj, tut, &F::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
        tut->tutorialPanels[2] = stepIf(stationObj, tut, &F::OnClickMachineTut, "MachineTut", "tut_st_machine", stationObj, 300);
        tut->tutorialPanels[3] = stepIf(plateObj, tut, &F::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
        tut->ingredientHolder = Part<IngredientHolder>(holderObj);
        tut->machine = Part<Machine>(stationObj);
        tut->servePlate = Part<ServePlateController>(plateObj);
        return;
    }
    if (lesson == "Asparagus") {
        // The asparagus steamer filled by a tap while the main dish cooks; its topping, then a piece
        // of asparagus from the steamer's plate onto the dish, then the dish's plate.
        auto* tut = obj->AddComponent<AsparagusMachineTutorialController>();
        using A = AsparagusMachineTutorialController;
        // The row's second station is the side here, not a second pass. If it is not open, side is
        // null, its two steps are empty and dishOf no longer asks for the side's food.
        const auto* side = unitOf(entry->second);
        GameObject* sideObj = side ? obj_(side->name) : nullptr;
        GameObject* sidePlate = firstPlate(side);
        // Exactly one topping is required, because this lesson has a topping step. For the 14-1
        // row a dish of station 1400's food, station 1410's food and one topping passes with tops
        // 1; the same dish without the topping gives tops 0 and is refused, even though it is
        // smaller.
        const auto* dish = dishOf(station, nullptr, side, 1, true);
        // Depends on the dish: when none qualifies there is no topping object, and the topping
        // step is dropped along with the order step.
        GameObject* toppingObj = toppingIn(dish);
        const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
        tut->tutorialPanels[0] = stepIf(ordered, tut, &A::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
        tut->tutorialPanels[1] = stepIf(sideObj, tut, &A::OnclickAsparagusMachine, "SideMachineTut", "tut_st_fill", sideObj, 300);
        tut->tutorialPanels[2] = stepIf(holderObj, tut, &A::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
        tut->tutorialPanels[3] = stepIf(stationObj, tut, &A::OnClickChickenMachineTut, "MachineTut", "tut_st_machine", stationObj, 300);
        tut->tutorialPanels[4] = stepIf(toppingObj, tut, &A::OnClickIngredientTut, "IngredientTut", "tut_st_topping", toppingObj, 300);
        tut->tutorialPanels[5] = stepIf(sidePlate, tut, &A::OnClickAsparagusFood, "SideFoodTut", "tut_st_side", sidePlate, -500);
        tut->tutorialPanels[6] = stepIf(plateObj, tut, &A::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
        tut->ingredientHolder = Part<IngredientHolder>(holderObj);
        tut->machine = Part<Machine>(stationObj);
        tut->asparagusMachine = Part<Machine>(sideObj);
        tut->ingredientTopping = Part<ToppingIngredient>(toppingObj);
        tut->FoodservePlate = Part<ServePlateController>(plateObj);
        tut->asparagusServePlate = Part<ServePlateController>(sidePlate);
        return;
    }

    // tut and r6 point at the same component in the Restaurant6 lesson. The first pass is wired
    // through the base class for both lessons, and r6 stays null for the plain one, which ends the
    // build before the second pass.
    MachineTutorialController* tut = nullptr;
    MachineTutorialRestaurant6* r6 = nullptr;
    if (lesson == "Restaurant6") tut = r6 = obj->AddComponent<MachineTutorialRestaurant6>();
    else tut = obj->AddComponent<MachineTutorialController>();
    using M = MachineTutorialController;
    const auto* dish = dishOf(station, nullptr, nullptr, 0, false);
    const bool ordered = dish && place({dish->foodId}, seat) != nullptr;
    tut->tutorialPanels[0] = stepIf(ordered, tut, &M::OnClickOrderTut, "OrderTut", "tut_st_order", seat, 300);
    tut->tutorialPanels[1] = stepIf(holderObj, tut, &M::OnClickHolderTut, "HolderTut", "tut_st_holder", holderObj, 300);
    tut->tutorialPanels[2] = stepIf(stationObj, tut, &M::OnClickMachineTut, "MachineTut", "tut_st_machine", stationObj, 300);
    // The plate step belongs in slot 4; slot 3 is not assigned here, so these indices do not run
    // on without a gap.
    tut->tutorialPanels[4] = stepIf(plateObj, tut, &M::OnClickFoodTut, "FoodTut", "tut_st_plate", plateObj, -500);
    tut->ingredientHolder = Part<IngredientHolder>(holderObj);
    tut->machine = Part<Machine>(stationObj);
    tut->servePlate = Part<ServePlateController>(plateObj);
    if (!r6) return;
    // The second pass: the station filled by a tap, for a second customer at the next seat, who
    // walks in after the first dish.
    using R = MachineTutorialRestaurant6;
    const LayoutStation* second = unitOf(entry->second);
    GameObject* secondObj = second ? obj_(second->name) : nullptr;
    GameObject* secondPlate = firstPlate(second);
    // The size is tested first because a kitchen may have a single seat; seat2 is then null.
    GameObject* seat2 = layout->seats.size() > 1 ? Active(objects, layout->seats[1].name) : nullptr;
    const auto* dish2 = dishOf(second, nullptr, nullptr, 0, false);
    CustomerController* customer2 = dish2 ? place({dish2->foodId}, seat2) : nullptr;
    // The customer is placed now, while the door and seat are at hand, but kept inactive so that
    // only the first order is visible during the first pass.
    if (customer2) customer2->gameObject()->SetActive(false);
    r6->customerController = customer2;
    // This step hangs on the customer, not on the seat: if no second dish qualified, customer2 is
    // null and the second order is not explained.
    r6->tutorialPanels_2[0] = stepIf(customer2, r6, &R::OnClickOrderTut_2, "OrderTut2", "tut_st_order", seat2, 300);
    r6->tutorialPanels_2[1] = stepIf(secondObj, r6, &R::OnClickMachineTut_2, "MachineTut2", "tut_st_fill", secondObj, 300);
    r6->tutorialPanels_2[2] = stepIf(secondPlate, r6, &R::OnClickFoodTut_2, "FoodTut2", "tut_st_plate", secondPlate, -500);
    // Both references come out null when the second station is not open, matching the empty steps
    // above.
    r6->mousseMachine = Part<Machine>(secondObj);
    r6->mouseServePlate = Part<ServePlateController>(secondPlate);
}

}  // namespace jambry
