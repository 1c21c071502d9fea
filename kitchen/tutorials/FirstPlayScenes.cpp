/*
 * Builds two kitchen scenes in code and wires scripted tutorials into them. Both builders take the
 * same path: make sure a fitting level is prepared, load the layout, build the kitchen, place
 * customers at the door, then make a hidden overlay per tutorial step and hand overlays and
 * stations to the tutorial component. Lookups by name use the object map that the build returns,
 * and a miss travels on as null, so a missing station costs its highlight and not the scene. Step
 * buttons reach their tutorial through a Ref that is tested at each tap.
 */
#include "kitchen/tutorials/FirstPlayScenes.h"

#include "core/CustomerScriptable.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kitchen/CustomerController.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/TemplateCopy.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "kitchen/scene/RestaurantSceneBuilder.h"
#include "kitchen/tutorials/ComboTutorialController.h"
#include "kitchen/tutorials/FirstPlayTutorial.h"
#include "kitchen/tutorials/SecondPlayTutorial.h"
#include "stations/MultiWaterMachine.h"

namespace jambry {
namespace {

using engine::GameObject;

constexpr int kStepOrder = 44;  // above the level's controls, below the explanation overlays
constexpr engine::Color kFirstPlayInk{0.23f, 0.16f, 0.13f, 1};

// A name missing from the map is logged and gives null. Callers pass that null on: PlaceCustomer
// then places no one and Step draws no highlight.
GameObject* Find(const std::map<std::string, GameObject*>& objects, const std::string& name) {
    auto it = objects.find(name);
    if (it == objects.end()) engine::Log::Warning("First-play scene: the kitchen has no \"{}\"", name);
    return it == objects.end() ? nullptr : it->second;
}

template <class T>
T* Part(const std::map<std::string, GameObject*>& objects, const std::string& name) {
    auto* obj = Find(objects, name);
    return obj ? obj->GetComponent<T>() : nullptr;
}

}  // namespace

// Fills the customer in before the scene starts, since it then walks to seatTarget on its own. The
// door is both its starting point and its exitTarget. Door and seat are tested before the copy is
// made, so a missing one leaves no stray customer behind.
CustomerController* FirstPlayScenes::PlaceCustomer(const CustomerScriptable& look, GameObject* door, GameObject* seat,
                                  std::vector<int> orders) {
    if (!door || !seat) return nullptr;
    auto* customer = TemplateCopy::Make<CustomerController>(look.customerTemplate, nullptr, "a first-play customer",
                                                            door->transform().position());
    if (!customer) return nullptr;
    customer->customerId = look.customerId;
    customer->isTut = true;
    customer->seatTarget = seat;
    customer->exitTarget = door;
    customer->foodOrders = std::move(orders);
    return customer;
}

void FirstPlayScenes::Register() {
    engine::SceneManager::Register("Restaurant1_1", &FirstPlayScenes::BuildFirstPlayScene);
    engine::SceneManager::Register("Restaurant1_2", &FirstPlayScenes::BuildComboScene);
}

// The shade is the one part that takes taps, as the box and its text are left out of raycasts. The
// ring and the hand are sprites placed in the world so that they line up with a kitchen object,
// while the shade and the box are laid out on the canvas.
GameObject* FirstPlayScenes::Step(GameObject* parent, const std::string& name, const std::string& key,
                                  GameObject* target, float boxY, std::function<void()> onTap) {
    auto* root = GameObject::Create(name, parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = kStepOrder;
    engine::RectTransform::Stretch(root);
    auto* tap = GameObject::Create("TutorialTap", root);
    engine::RectTransform::Place(tap, {0, 0}, {1080, 1920});
    auto* shade = tap->AddComponent<engine::Image>();
    shade->sprite = "tut_shade";
    shade->raycastTarget = true;
    tap->AddComponent<engine::Button>()->onClick.AddListener(std::move(onTap));
    if (target) {
        auto* mask = GameObject::Create("Mask", root);
        // The position is read once, here, so the target must already stand where the step will
        // point; the ring does not follow it later.
        mask->transform().SetPosition(target->transform().position() + engine::Vec3{0, 0, -1});
        auto* ring = mask->AddComponent<engine::SpriteRenderer>();
        ring->sprite = "tut_highlight";
        ring->size = {1.9f, 1.9f};
        ring->sortingOrder = 60;
        auto* hand = GameObject::Create("Hand", mask);
        // Relative to the ring, its parent: with unscaled parents and a target at (2, 1, 0), the
        // ring is at (2, 1, -1) and the hand at (2.6, 0.2, -1.1). Its sorting order is one above
        // the ring's.
        hand->transform().localPosition = {0.6f, -0.8f, -0.1f};
        auto* h = hand->AddComponent<engine::SpriteRenderer>();
        h->sprite = "tut_hand";
        h->size = {1.1f, 1.1f};
        h->sortingOrder = 61;
    }
    auto* box = GameObject::Create("MessageBox", root);
    engine::RectTransform::Place(box, {0, boxY}, {900, 300});
    auto* boxImage = box->AddComponent<engine::Image>();
    boxImage->sprite = "tut_textbox";
    boxImage->raycastTarget = false;  // the tap goes through to the shade
    auto* textObj = GameObject::Create("Text", box);
    engine::RectTransform::Place(textObj, {0, 0}, {820, 240});
    auto* text = textObj->AddComponent<engine::Text>();
    text->text = engine::Localization::Get(key);
    text->fontSize = 40;
    text->color = kFirstPlayInk;
    text->raycastTarget = false;
    root->SetActive(false);
    return root;
}

void FirstPlayScenes::BuildFirstPlayScene(engine::Scene& scene) {
    // The start-up prepares 1-1 and the level map 1-2 before loading this scene; anything else
    // (a development run) plays 1-1.
    auto* store = LevelDataController::instance.get();
    // The conditional yields a temporary optional, which the const reference keeps alive. It is
    // therefore a copy of the level as it was before PrepareLevel runs, and does not follow later
    // changes in the store.
    const auto& current = store ? store->currentLevel : std::nullopt;
    const bool secondLevel = current && current->chapter == 1 && current->id == 2;
    const bool prepared = current && current->chapter == 1 && (current->id == 1 || secondLevel);
    std::string error;
    // With level 1-2 current, prepared is true, PrepareLevel is skipped and control goes to
    // EnsureServices; with no current level, 1-1 is prepared first. A failure is logged and the
    // build still goes on.
    if (!prepared && !RestaurantScenes::PrepareLevel(1, 1, &error))
        engine::Log::Error("Scene {}: {}", scene.name(), error);
    else
        RestaurantScenes::EnsureServices();
    auto layout = RestaurantLayout::Load("Restaurant1", &error);
    if (!layout) {
        engine::Log::Error("Scene {}: {}", scene.name(), error);
        RestaurantSceneBuilder::BuildKitchen("Restaurant1");  // its error notice
        return;
    }
    const auto objects = RestaurantSceneBuilder::Build(*layout, {true, false});

    // Two placed customers: toast then a coffee; level 1-2 keeps only the first, with toast and jam.
    GameObject* door = layout->doors.empty() ? nullptr : Find(objects, layout->doors.front().name);
    // Indices start at 0, so the calls below use the second and third seats. A layout with two
    // seats gives null for seatAt(2), and customer2 then stays null.
    auto seatAt = [&](std::size_t i) { return i < layout->seats.size() ? Find(objects, layout->seats[i].name) : nullptr; };
    CustomerController* customer2 = nullptr;
    if (auto* dc = DataController::Instance.get(); dc && !dc->customerScriptables.empty()) {
        const auto& looks = dc->customerScriptables;
        PlaceCustomer(looks.front(), door, seatAt(1), {1100});
        customer2 = PlaceCustomer(looks.size() > 1 ? looks[1] : looks.front(), door, seatAt(2), {1000});
    } else {
        engine::Log::Warning("Scene {}: no customer looks; the first-play customers are missing", scene.name());
    }

    auto* holder = Part<IngredientHolder>(objects, "ToastHolder");
    auto* toaster = Part<Machine>(objects, "Toaster1");
    auto* jam = Part<ToppingIngredient>(objects, "JamTopping");
    auto* plate = Part<ServePlateController>(objects, "Plate1");
    // Found by type in the scene and not by name, so a missing one gives null without the warning
    // that Find logs.
    auto* coffee = engine::FindObjectOfType<MultiWaterMachine>();
    auto objOf = [](engine::Component* c) { return c ? c->gameObject() : nullptr; };

    auto* firstObj = GameObject::Create("FirstPlayTutorial");
    auto* secondObj = GameObject::Create("SecondPlayTutorial");
    auto* first = firstObj->AddComponent<FirstPlayTutorial>();
    auto* second = secondObj->AddComponent<SecondPlayTutorial>();
    engine::Ref<FirstPlayTutorial> f(first);
    engine::Ref<SecondPlayTutorial> s(second);
    // Turns a member function of the tutorial into a tap callback. The callback holds a Ref
    // instead of the raw pointer, so a tap that comes once the tutorial is gone does nothing.
    auto onFirst = [f](void (FirstPlayTutorial::*handler)()) {
        return [f, handler] { if (auto* t = f.get()) (t->*handler)(); };
    };
    auto onSecond = [s](void (SecondPlayTutorial::*handler)()) {
        return [s, handler] { if (auto* t = s.get()) (t->*handler)(); };
    };
    // Apart from the wait hint, each step's button calls the handler that FirstPlayTutorial also
    // passes to ShowAfter for that step, so change the two together. The box sits at -500 for the
    // plate, at 200 for the other stations and at 0 where there is no target.
    first->characterTut = Step(firstObj, "CharacterTut", "tut_fp_character", nullptr, 0, onFirst(&FirstPlayTutorial::OnClickCharacterPanel));
    first->breadTut = Step(firstObj, "BreadTut", "tut_fp_bread", objOf(holder), 200, onFirst(&FirstPlayTutorial::OnClickBreadTut));
    first->breadMachineTut = Step(firstObj, "BreadMachineTut", "tut_fp_machine", objOf(toaster), 200,
                                  onFirst(&FirstPlayTutorial::OnClickBreadMachineTut));
    first->sandwichJamTut = Step(firstObj, "SandwichJamTut", "tut_fp_serve", objOf(plate), -500,
                                 onFirst(&FirstPlayTutorial::OnClickSandwichJameTut));
    first->colaTut = Step(firstObj, "ColaTut", "tut_fp_cola", objOf(coffee), 200, onFirst(&FirstPlayTutorial::OnClickColaTut));
    first->coinTut = Step(firstObj, "CoinTut", "tut_fp_coin", nullptr, 0, onFirst(&FirstPlayTutorial::OnClickCoinTut));
    first->waitTut = Step(firstObj, "WaitTut", "tut_fp_wait", objOf(toaster), 200, [] {});
    if (auto* w = first->waitTut.get()) w->Find("TutorialTap")->SetActive(false);  // a hint: the level runs under it
    // The tutorial works these stations as its steps are tapped, testing each for null first.
    // secondTut must be set before Start runs, because Start switches that object off in level
    // 1-1.
    first->breadHolder = holder;
    first->breadMachine = toaster;
    first->jamTopping = jam;
    first->servePlate = plate;
    first->secondTut = secondObj;

    // Both tutorials use the same stations, but each has its own overlays under its own object, so
    // switching off secondObj takes its steps with it.
    second->breadTut = Step(secondObj, "BreadTut", "tut_fp_bread", objOf(holder), 200, onSecond(&SecondPlayTutorial::OnClickBreadTut));
    second->breadMachineTut = Step(secondObj, "BreadMachineTut", "tut_fp_machine", objOf(toaster), 200,
                                   onSecond(&SecondPlayTutorial::OnClickBreadMachineTut));
    second->jamTut = Step(secondObj, "JamTut", "tut_sp_jam", objOf(jam), 200, onSecond(&SecondPlayTutorial::OnClickJamTut));
    second->sandwichJamTut = Step(secondObj, "SandwichJamTut", "tut_sp_serve", objOf(plate), -500,
                                  onSecond(&SecondPlayTutorial::OnClickSandwichJameTut));
    second->waitTut = Step(secondObj, "WaitTut", "tut_fp_wait", objOf(toaster), 200, [] {});
    if (auto* w = second->waitTut.get()) w->Find("TutorialTap")->SetActive(false);
    second->breadHolder = holder;
    second->breadMachine = toaster;
    second->jamTopping = jam;
    second->servePlate = plate;
    second->customer2 = customer2;
    second->customerFactory = engine::FindObjectOfType<CustomerFactory>();
    second->firstTut = firstObj;
}

// Level 1-3: a toast and a toast with jam wait on the plates and the coffee is brewing; three
// customers want them, and the quick serves fill the combo bar.
namespace {
// The Refs are taken by value because the coroutine must keep its own copies across the wait; each
// is tested afterwards, as a plate may be missing or gone by then. The dishes match two of the
// orders placed in BuildComboScene: 1100 on the first plate and 1105 on the second.
engine::Routine ComboDishes(engine::Ref<ServePlateController> bread, engine::Ref<ServePlateController> jam) {
    co_await engine::NextFrame();
    if (auto* p = bread.get()) p->StoreCookedFood(1100);
    if (auto* p = jam.get()) p->StoreCookedFood(1105);
}
}  // namespace

void FirstPlayScenes::BuildComboScene(engine::Scene& scene) {
    auto* store = LevelDataController::instance.get();
    const auto& current = store ? store->currentLevel : std::nullopt;
    std::string error;
    if (!(current && current->chapter == 1 && current->id == 3) && !RestaurantScenes::PrepareLevel(1, 3, &error))
        engine::Log::Error("Scene {}: {}", scene.name(), error);
    else
        RestaurantScenes::EnsureServices();
    auto layout = RestaurantLayout::Load("Restaurant1", &error);
    if (!layout) {
        engine::Log::Error("Scene {}: {}", scene.name(), error);
        RestaurantSceneBuilder::BuildKitchen("Restaurant1");
        return;
    }
    const auto objects = RestaurantSceneBuilder::Build(*layout, {true, false});
    GameObject* door = layout->doors.empty() ? nullptr : Find(objects, layout->doors.front().name);
    if (auto* dc = DataController::Instance.get(); dc && !dc->customerScriptables.empty()) {
        const auto& looks = dc->customerScriptables;
        const std::vector<int> orders{1000, 1100, 1105};
        // Seat i gets order i: 1000 at the first seat, 1100 at the second, 1105 at the third.
        // Looks wrap round, so two looks are used as 0, 1, 0. A layout with two seats places two
        // customers, and 1105 is left out.
        for (std::size_t i = 0; i < orders.size() && i < layout->seats.size(); ++i)
            PlaceCustomer(looks[i % looks.size()], door, Find(objects, layout->seats[i].name), {orders[i]});
    }
    auto* bread = Part<ServePlateController>(objects, "Plate1");
    auto* jam = Part<ServePlateController>(objects, "Plate2");
    auto* coffee = Part<WaterMachine>(objects, "CoffeeMaker1");
    auto objOf = [](engine::Component* c) { return c ? c->gameObject() : nullptr; };

    auto* obj = GameObject::Create("ComboTutorial");
    auto* tut = obj->AddComponent<ComboTutorialController>();
    // Safe to start before the steps exist, since it waits a frame before it touches the plates.
    tut->StartRoutine(ComboDishes(bread, jam));
    engine::Ref<ComboTutorialController> ref(tut);
    auto on = [ref](void (ComboTutorialController::*handler)()) {
        return [ref, handler] {
            if (auto* t = ref.get()) (t->*handler)();
        };
    };
    tut->characterTutorial = Step(obj, "CharacterTutorial", "tut_combo_character", nullptr, 0, on(&ComboTutorialController::OnClickCharacterTut));
    tut->coffeTutorial = Step(obj, "CoffeTutorial", "tut_combo_coffee", objOf(coffee), 200, on(&ComboTutorialController::OnClickCoffeCup));
    tut->breadTutorial = Step(obj, "BreadTutorial", "tut_combo_bread", objOf(bread), -500, on(&ComboTutorialController::OnClickBread));
    tut->jamTutorial = Step(obj, "JamTutorial", "tut_combo_jam", objOf(jam), -500, on(&ComboTutorialController::OnClickBreadJam));
    tut->comboTutorial = Step(obj, "ComboTutorial", "tut_combo_bar", Find(objects, "ComboBar"), -300, on(&ComboTutorialController::OnClickComboTut));
    tut->breadPlate = bread;
    tut->jamPlate = jam;
    tut->coktailPlate = coffee;
}

}  // namespace jambry
