/*
 * Turns a kitchen layout into a scene of game objects. BuildKitchen loads the layout, compares it
 * with the restaurant's record, makes sure the customer looks are ready and calls Build, which
 * checks the layout once more and runs a one-shot builder; a refusal puts a notice on the screen
 * instead. The builder creates the objects and files them by name, then links them, then adds the
 * components that choose the units in play, and finally sets up the level loop with its bars and
 * cards. The name maps are shared by these steps, so a step can look up only what an earlier one
 * made.
 */
#include "kitchen/scene/RestaurantSceneBuilder.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonLook.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kitchen/Coffee.h"
#include "kitchen/CoinPropController.h"
#include "kitchen/ComboBarController.h"
#include "kitchen/ComboTextController.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/scene/CustomerLooks.h"
#include "kitchen/DishPropController.h"
#include "kitchen/GameController.h"
#include "kitchen/GoalsTarget.h"
#include "kitchen/HeartPropController.h"
#include "kitchen/PropFactory.h"
#include "kitchen/panels/LevelPanelsBuilder.h"
#include "kitchen/ComonFood.h"
#include "kitchen/FoodAnimatorController.h"
#include "kitchen/FoodFactory.h"
#include "kitchen/Product.h"
#include "kitchen/ProductFactory.h"
#include "kitchen/SeatController.h"
#include "kitchen/scene/StationKinds.h"
#include "stations/AlignPlatePosition.h"
#include "stations/AutoCycleMachine.h"
#include "stations/BatchMachine.h"
#include "stations/BunMachine.h"
#include "stations/CrepeMachineSpriteController.h"
#include "stations/CroissantMachineSpriteController.h"
#include "stations/CurryMachine.h"
#include "stations/GrillMachineController.h"
#include "stations/IceCreamMachine.h"
#include "stations/KachangMachine.h"
#include "stations/LoMachineController.h"
#include "stations/MultiMachineController.h"
#include "stations/MultiMisoMachine.h"
#include "stations/OrangeJuiceMachine.h"
#include "stations/PlateLevelController.h"
#include "stations/PlateSpriteController.h"
#include "stations/SoupMachine.h"
#include "stations/YakitoriMachineController.h"
#include "stations/YakitoriServePlateController.h"
#include "stations/BurnTimerMachine.h"
#include "stations/IngredientHolder.h"
#include "stations/MachineAnimationController.h"
#include "stations/MachineClockController.h"
#include "stations/MachineDataSource.h"
#include "stations/MultiWaterMachine.h"
#include "stations/PizzaMachine.h"
#include "stations/PizzaPlate.h"
#include "stations/AsparagusIngredientPlate.h"
#include "stations/OrangePlate.h"
#include "stations/LobsterMachine.h"
#include "stations/ServePlateController.h"
#include "stations/StationFoodView.h"
#include "stations/ToppingIngredient.h"
#include "stations/TrashBinController.h"
#include "stations/WaterMachine.h"
#include "stations/WineMachine.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace jambry {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Drawing order of the kitchen (higher on top).
constexpr int kFloorOrder = -10;
constexpr int kFurnitureOrder = 0;
constexpr int kStationOrder = 1;
constexpr int kCustomerOrder = 2;
constexpr int kDishOrder = 4;
constexpr int kBoardOrder = 6;
// The canvases carry on from these numbers: the world canvas uses 8 and the canvas of the goals
// card 20.
constexpr int kIconOrder = 7;

// The kitchen's sounds (files in assets/Audio/).
constexpr const char* kCookStartSfx = "cook_start";
constexpr const char* kCookDoneSfx = "cook_done";
constexpr const char* kBurnSfx = "burn";
constexpr const char* kSizzleSfx = "sizzle";
constexpr const char* kServeSfx = "serve";
constexpr const char* kAddIngredientSfx = "add_ingredient";
constexpr const char* kTrayTapSfx = "tray_tap";
constexpr const char* kDrinkReadySfx = "pop";

// Texts of the kitchen: dark on the light walls, cards and floors.
constexpr engine::Color kInk{0.23f, 0.16f, 0.13f, 1};

constexpr int kSlots = 5;
constexpr float kClockMaxX = 5.4f - 0.4f;  // a station clock's centre: half a clock from the window edge
// The order board above each seat: narrower than the seats are apart (2.5 in the built-in
// kitchens), the dishes wanted in its slots (one, two or three of them: slots 2; 1, 3; 0, 2, 4) and
// the patience bar at its right end.
constexpr float kSlotSpacing = 0.375f;
// Slot i stands at -0.12 + (i - 2) * 0.375, so the five slots run from -0.87 to 0.63. The centre
// is left of the board's middle to leave room for the patience bar at 0.98.
constexpr float kSlotsCentre = -0.12f;
constexpr float kBoardHeight = 2.0f;
constexpr engine::Vec2 kBoardSize{2.4f, 1.0f};
// Wider than one slot step (0.375) but narrower than two (0.75), so icons do not overlap as long
// as they stand at least two slots apart.
constexpr engine::Vec2 kOrderIconSize{0.56f, 0.46f};

// Missing coordinates read as 0, so [x, y] lies at z 0 and an empty list gives the origin.
Vec3 ToVec3(const std::vector<float>& p) {
    return {p.size() > 0 ? p[0] : 0, p.size() > 1 ? p[1] : 0, p.size() > 2 ? p[2] : 0};
}
// A missing side reads as 1, not 0, so that an absent size still gives something visible.
Vec2 ToVec2(const std::vector<float>& s) { return {s.size() > 0 ? s[0] : 1, s.size() > 1 ? s[1] : 1}; }

// The position is relative to the parent, so a child placed at {} stands exactly on its parent.
GameObject* Place(const std::string& name, GameObject* parent, Vec3 local) {
    auto* obj = GameObject::Create(name, parent);
    obj->transform().localPosition = local;
    return obj;
}

// Returns the renderer so that a caller can hand it to a controller that swaps the sprite later,
// as the plates and the patience bar do.
engine::SpriteRenderer* Picture(GameObject* obj, const std::string& sprite, Vec2 size, int order) {
    auto* r = obj->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->size = size;
    r->sortingOrder = order;
    return r;
}

// Index 0 holds the picture of level 1: "plate" gives "plate_lv1", "plate_lv2" and "plate_lv3".
// Three pictures are named whatever the station is, so the art has to exist for each of them.
std::vector<std::string> ByLevel(const std::string& base) {
    return {base + "_lv1", base + "_lv2", base + "_lv3"};
}

// Falls back to level 1 when there is no level controller or no current level, so a kitchen can
// also be built on its own.
int CurrentLevelId() {
    auto* levels = LevelDataController::instance.get();
    return levels && levels->currentLevel ? levels->currentLevel->id : 1;
}

// Whether unit `unit` of station `machineId` takes part at the level being played.
bool UnitInPlay(int machineId, int unit, bool isEvent) {
    auto* dc = DataController::Instance.get();
    // Without game data there are no unlock levels or unit counts to ask, so the first unit of
    // each station plays and the others stay out.
    if (!dc) return unit == 0;
    // An event kitchen skips the unlock test; there the unit count alone decides.
    if (!isEvent && !dc->IsMachineUnlocked(machineId, CurrentLevelId())) return false;
    // With a count of 2, units 0 and 1 take part and unit 2 does not.
    return unit < MachineDataSource::GetMachineCount(machineId, isEvent);
}

// Builds one kitchen in a single Run. The pointers in its maps are plain references to objects and
// components of the scene and are used only while the build lasts. The layout is held by reference
// and must outlive the builder, so templates that are called later capture copies instead.
class Builder {
public:
    Builder(const RestaurantLayout& layout, const RestaurantSceneBuilder::Options& options)
        : layout_(layout), options_(options) {}

    // The order is a chain of dependencies. Groups take over stations, so stations come first.
    // Linking needs plates, stations, holders and toppings to exist. The layout components skip
    // grouped stations and read plates that are already set up, and the level play needs the seats
    // and doors from the object map.
    std::map<std::string, GameObject*> Run() {
        BuildStage();
        BuildSeats();
        BuildPlates();
        BuildStations();
        BuildGroups();
        BuildHolders();
        BuildToppings();
        BuildTrashBin();
        BuildAnchors();
        BuildDishes();
        LinkStations();
        BuildLayouts();
        BuildLevelPlay();
        return objects_;
    }

private:
    void BuildStage() {
        auto* cam = GameObject::Create("Main Camera");
        // The camera stands on the negative z side, so a smaller z is nearer to it. The small
        // offsets used below follow from this: -0.05 and -0.1 put a child in front of its parent,
        // 0.05 and 0.1 behind it.
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<engine::Camera>();

        auto* floor = GameObject::Create("Background");
        // The floor measures 10.8 by 19.2 world units, the same as the world canvas below; a
        // layout without a background gets the plain restaurant floor.
        Picture(floor, layout_.background.empty() ? "restaurant_floor" : layout_.background, {10.8f, 19.2f},
                kFloorOrder);

        // The world canvas the station clocks live under.
        auto* canvasObj = GameObject::Create("CanvasWorld");
        auto* canvas = canvasObj->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::WorldSpace;
        // One above the icon order, so clocks and top-bar elements are sorted after the dishes and
        // order icons.
        canvas->sortingOrder = 8;
        auto* rt = canvasObj->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {10.8f, 19.2f};
        canvasWorld_ = canvasObj;

        auto* doors = GameObject::Create("Doors");
        // The doors are filed by name here because the customer factory picks them up from the
        // object map at the end of the build.
        for (const auto& d : layout_.doors) Keep(d.name, Place(d.name, doors, ToVec3(d.position)));
        seatsRoot_ = GameObject::Create("Seats");
        kitchen_ = GameObject::Create("Kitchen");
    }

    // Gives each seat a chair and an order board that carries the dish slots, two marks and the
    // patience bar. All of these except the chair hang under the board, so switching the board
    // shows or hides them together. The seat controller receives a reference to each part it
    // drives.
    void BuildSeats() {
        for (const auto& s : layout_.seats) {
            auto* seatObj = Keep(s.name, Place(s.name, seatsRoot_, ToVec3(s.position)));
            auto* seat = seatObj->AddComponent<SeatController>();
            Picture(Place("Chair", seatObj, {0, -0.6f, 0.1f}), "chair", {1.2f, 0.8f}, kFurnitureOrder);

            auto* board = Place("OrderBoard", seatObj, {0, kBoardHeight, 0});
            Picture(board, "order_board", kBoardSize, kBoardOrder);
            seat->orderAnimator = board->AddComponent<engine::Animator>("order_board");
            seat->orderBoard = board;
            for (int i = 0; i < kSlots; ++i) {
                // The slots are added in index order from left to right, so index 2 of productsPos
                // is the middle one; whoever picks slots by number depends on this.
                auto* slot = Place(fmt::format("Slot{}", i), board, {kSlotsCentre + (i - 2) * kSlotSpacing, 0.05f, -0.1f});
                seat->productsPos.emplace_back(slot);
            }
            auto* heart = Place("HeartIcon", board, {-0.98f, 0.5f, -0.1f});
            Picture(heart, "icon_heart", {0.4f, 0.4f}, kIconOrder);
            // The heart and the tick start switched off on their own, so showing the board does
            // not show them as well.
            heart->SetActive(false);
            seat->heartIcon = heart;
            auto* tick = Place("TickIcon", board, {0.98f, 0.5f, -0.1f});
            Picture(tick, "icon_tick", {0.4f, 0.4f}, kIconOrder);
            tick->SetActive(false);
            seat->tickIcon = tick;

            // The patience bar: its mask is scaled vertically by the patience left.
            auto* bar = Place("PatienceBar", board, {0.98f, 0.02f, -0.1f});
            Picture(bar, "bar_back", {0.18f, 0.8f}, kBoardOrder);
            // The mask sits at the bottom of the bar and the front picture is moved up by the same
            // 0.4, so at full scale the front covers the back. At a vertical scale of 0.5 its
            // centre lies at -0.4 + 0.2 = -0.2 and its height is 0.4: it spans -0.4 to 0, so the
            // bar shrinks towards its bottom edge.
            auto* mask = Place("Mask", bar, {0, -0.4f, -0.05f});
            seat->spriteMask = mask;
            auto* front = Place("FrontBar", mask, {0, 0.4f, 0});
            seat->frontBar = Picture(front, "bar_green", {0.14f, 0.8f}, kIconOrder);
            seat->frontBars = {"bar_green", "bar_yellow", "bar_red"};
            // Switched off last, so a seat begins without a visible board.
            board->SetActive(false);
        }
    }

    // Adds the controller class the plate's kind asks for, fills in what is special to that class,
    // and then does the shared setup through the base pointer. References to ovens and to other
    // plates are left to LinkStations, because those objects may not exist yet.
    void BuildPlates() {
        auto* root = Place("Plates", kitchen_, {});
        for (const auto& p : layout_.plates) {
            auto* obj = Keep(p.name, Place(p.name, root, ToVec3(p.position)));
            ServePlateController* plate = nullptr;
            if (p.kind == "YakitoriServePlateController") {
                auto* skewers = obj->AddComponent<YakitoriServePlateController>();
                skewers->foodId = p.foodId;
                // The layout's skewers field is a station id; the plate's own machine field is a
                // separate setting that ties a plate to a unit.
                skewers->idMachine = p.skewers;
                skewers->isEvent = options_.isEvent;
                // Five places centred on the plate, 0.22 apart, from -0.44 to 0.44.
                for (int i = 0; i < 5; ++i)
                    skewers->spawnPosition.emplace_back(Place(fmt::format("Skewer{}", i), obj, {(i - 2) * 0.22f, 0.05f, -0.1f}));
                plate = skewers;
            } else if (p.kind == "PizzaPlate") {
                plate = obj->AddComponent<PizzaPlate>();
            } else if (p.kind == "OrangePlate") {
                plate = obj->AddComponent<OrangePlate>();
            } else if (p.kind == "AsparagusIngredientPlate") {
                // Up to three pieces side by side; one piece alone sits in the middle slot.
                auto* pieces = obj->AddComponent<AsparagusIngredientPlate>();
                pieces->idMachine = p.machine;
                for (int i = 0; i < 3; ++i) {
                    pieces->spawnPosition.emplace_back(Place(fmt::format("Piece{}", i), obj, {(i - 1) * 0.3f, 0.05f, -0.1f}));
                    // An empty entry goes in for each place, so asparagus and spawnPosition have
                    // the same length and can share an index.
                    pieces->asparagus.emplace_back();
                }
                plate = pieces;
            } else {
                // Catches the ordinary kind. Other unknown names do not arrive here, since the
                // layout check refuses them.
                plate = obj->AddComponent<ServePlateController>();
            }
            // Shared by all plate kinds, so a new kind needs only to set plate in its branch
            // above.
            plate->id = p.id;
            plate->dish = Picture(obj, p.sprite, {1.0f, 0.6f}, kStationOrder);
            plate->dishSprites = ByLevel(p.sprite);
            plate->addIngredientSfx = kAddIngredientSfx;
            plate->foodServeSfx = kServeSfx;
            // The tap box is 0.9 high while the picture is 0.6, which makes the plate easier to
            // hit.
            engine::TapArea::Box(obj, {1.0f, 0.9f});
            // Filed a second time under its controller type, so later steps can link plates
            // without searching components.
            plates_[p.name] = plate;
        }
    }

    // Builds each station in two stages. The first is the same for all: object, picture, food
    // view, clock position, skeleton, tap area and sounds. The second asks with dynamic_cast which
    // family the machine belongs to and fills in that family's fields. Plates are attached later
    // in LinkStations.
    void BuildStations() {
        for (const auto& s : layout_.stations) {
            GameObject* parent = kitchen_;
            // With an origin the station hangs under an extra object, and its position counts from
            // there: origin [2, 1] and position [0.5, 0] put it at [2.5, 1].
            if (!s.origin.empty()) parent = Place(s.name + "Origin", kitchen_, ToVec3(s.origin));
            auto* obj = Keep(s.name, Place(s.name, parent, ToVec3(s.position)));
            const std::string sprite = s.sprite.empty() ? s.kind : s.sprite;
            // The sausage on the grill is the station's first child: shown while one cooks.
            if (s.kind == "SausageMachine") FoodView(Place("Sausage", obj, {0, 0, -0.05f}), s);
            // Trays carry their picture on a child and have no body renderer, so body is null for
            // them; the branches below that use body handle other families.
            const bool tray = s.kind == "BunMachine" || s.kind == "BurgerBunHolder";
            if (tray) Picture(Place("Picture", obj, {0, 0, -0.05f}), sprite, ToVec2(s.size), kStationOrder);
            auto* body = tray ? nullptr : Picture(obj, sprite + "_lv1", ToVec2(s.size), kStationOrder);
            // What the station holds: in front of its body, or behind it where the food sits in a
            // slot (toast rises out of the toaster).
            if (!tray && s.kind != "SausageMachine")
                FoodView(Place("Food", obj, {0, 0, s.kind == "BreadMachine" ? 0.05f : -0.05f}), s);
            // The clock at the station's upper-right corner, kept inside the window.
            const Vec2 size = ToVec2(s.size);
            // The clock normally sits 0.4 of the width to the right, but its centre may not pass x
            // = 5.0. A station 1.2 wide at x = 1 gets min(0.48, 4.0) = 0.48; at x = 4.8 it gets
            // min(0.48, 0.2) = 0.2, which puts the clock exactly at 5.0.
            const float clockX = std::min(size.x * 0.4f, kClockMaxX - ToVec3(s.position).x);
            auto* clockPos = Place("ClockPos", obj, {clockX, size.y * 0.45f, 0});
            obj->AddComponent<engine::SkeletonAnimation>(s.skeleton);
            obj->AddComponent<MachineAnimationController>();
            const bool grouped = s.kind == "WaterMachine";
            // A water dispenser gets no tap box of its own, as its group receives the taps.
            if (!grouped) engine::TapArea::Box(obj, ToVec2(s.size));

            // Add returns the common base type, so id, food and sounds are set once here; the
            // layout check has already refused kinds that are not known.
            Machine* m = StationKinds::Add(s.kind, obj);
            m->id = s.id;
            m->foodId = s.foodId;
            // Defaults for all stations. A family that needs other sounds replaces them in its
            // branch, so these lines have to stay above the chain.
            m->processSfx = kCookStartSfx;
            m->completeSfx = kCookDoneSfx;
            m->burnSfx = kBurnSfx;
            m->foodMaking = kSizzleSfx;
            m->sfxSource = obj->AddComponent<engine::AudioSource>();
            stations_[s.name] = m;
            // The first family that matches wins and the rest of the chain is skipped. Within a
            // branch, a further cast adds what a single class needs on top of its family.
            if (auto* b = dynamic_cast<BurnTimerMachine*>(m)) {
                b->clockPos = clockPos;
                b->clockTemplate = RestaurantSceneBuilder::ClockTemplate();
                b->machineSprites = ByLevel(sprite);
                b->machineSprite = body;
                b->isEvent = options_.isEvent;
                // The class alone is not enough: the extra pan is made just for the station with
                // the pan's id, and other lobster stations go without one.
                if (auto* lobster = dynamic_cast<LobsterMachine*>(m); lobster && s.id == LobsterMachine::PanStationId) {
                    // The extra pan beside the pot comes with the second station level.
                    auto* pan = Place("ExtraPan", obj, {size.x * 0.45f, -size.y * 0.3f, -0.08f});
                    Picture(pan, "lobster_extra_pan", {0.6f, 0.45f}, kStationOrder);
                    lobster->ChaoGang = pan;
                    lobster->levelUnlock = 2;
                }
                if (auto* pizza = dynamic_cast<PizzaMachine*>(m)) {
                    pizza->foodPos = Place("FoodPos", obj, {0, 0.3f, -0.1f});
                    // The oven accepts the dishes that can be ordered. The list is taken from the
                    // layout, so a new orderable dish gets into it without a change here.
                    for (const auto& d : layout_.dishes)
                        if (d.orderable) pizza->cookableFoodIds.push_back(d.foodId);
                }
            } else if (auto* w = dynamic_cast<WaterMachine*>(m)) {
                w->clockPos = clockPos;
                w->clockTemplate = RestaurantSceneBuilder::ClockTemplate();
                // Marks where the filled drink appears, slightly above the dispenser's centre and
                // in front of it.
                w->coffeeSpawnPos = Place("SpawnPos", obj, {0, 0.2f, -0.1f});
                w->isEvent = options_.isEvent;
                w->foodServeSfx = kServeSfx;
                // Replaces the cooking-done sound set above for all stations.
                w->completeSfx = kDrinkReadySfx;
                w->foodMaking.clear();  // a dispenser pours quietly
                // Three places for glasses, 0.45 apart, at -0.45, 0 and 0.45.
                if (auto* wine = dynamic_cast<WineMachine*>(m))
                    for (int i = 0; i < 3; ++i)
                        wine->foodSpawnPos.emplace_back(Place(fmt::format("Glass{}", i), obj, {(i - 1) * 0.45f, 0.5f, -0.1f}));
            } else if (auto* bun = dynamic_cast<BunMachine*>(m)) {
                bun->sprites = ByLevel(sprite);
                bun->clickAudio = kTrayTapSfx;
                bun->isEvent = options_.isEvent;
            } else if (auto* a = dynamic_cast<AutoCycleMachine*>(m)) {
                a->clockPos = clockPos;
                a->clockTemplate = RestaurantSceneBuilder::ClockTemplate();
                // The body gets a skeleton of its own, so it can be animated apart from the one on
                // the station object.
                if (auto* kachang = dynamic_cast<KachangMachine*>(m)) kachang->machineBody = BodySkeleton(obj, s);
                if (auto* soup = dynamic_cast<SoupMachine*>(m)) {
                    // The soup machine receives the station's own picture as its body, together
                    // with the pictures by level to put on it.
                    soup->machineBody = body;
                    soup->machineBodiesSprites = ByLevel(sprite);
                }
            } else if (auto* b = dynamic_cast<BatchMachine*>(m)) {
                b->clockPos = clockPos;
                b->clockTemplate = RestaurantSceneBuilder::ClockTemplate();
                b->machineSprites = ByLevel(sprite);
                b->machineSprite = body;
                b->isEvent = options_.isEvent;
                if (auto* curry = dynamic_cast<CurryMachine*>(m)) curry->machineBody = BodySkeleton(obj, s);
                if (auto* ice = dynamic_cast<IceCreamMachine*>(m)) {
                    ice->machineBody = body;
                    ice->machineBodiesSprites = ByLevel(sprite);
                }
                if (auto* yakitori = dynamic_cast<YakitoriMachineController*>(m))
                    for (int i = 0; i < 3; ++i) {
                        // Three skewers at -0.35, 0 and 0.35, each with its own skeleton, so that
                        // they can be animated one by one.
                        auto* skewer = Place(fmt::format("Skewer{}", i), obj, {(i - 1) * 0.35f, 0.1f, -0.05f});
                        Picture(skewer, "skewer_grilling", {0.25f, 0.7f}, kDishOrder);
                        skewer->AddComponent<engine::SkeletonAnimation>("skewer");
                        yakitori->animationControllers.emplace_back(skewer->AddComponent<MachineAnimationController>());
                    }
            }
        }
    }

    // A second skeleton for a station's body, behind the station.
    static MachineAnimationController* BodySkeleton(GameObject* station, const LayoutStation& s) {
        // Uses the same skeleton asset as the station itself, on a child that lies a little
        // further from the camera.
        auto* bodyObj = Place("Body", station, {0, 0, 0.05f});
        bodyObj->AddComponent<engine::SkeletonAnimation>(s.skeleton);
        return bodyObj->AddComponent<MachineAnimationController>();
    }

    // Puts the station's food picture on the given object, starting with the raw look and at the
    // size of the station. The view component gets the renderer, so it can change the picture
    // later without searching for it.
    static void FoodView(GameObject* obj, const LayoutStation& s) {
        auto* picture = Picture(obj, fmt::format("food_{}_raw", s.foodId), ToVec2(s.size), kStationOrder);
        picture->color.a = 0;  // nothing shows until the station cooks
        obj->AddComponent<StationFoodView>()->picture = picture;
    }

    // Collects dispensers under one object that takes their taps. A body picture and a tap area
    // are made for each entry of bodies, so both lists are indexed by station level minus one.
    void BuildGroups() {
        for (const auto& g : layout_.groups) {
            auto* obj = Keep(g.name, Place(g.name, kitchen_, ToVec3(g.position)));
            auto* group = obj->AddComponent<MultiWaterMachine>();
            group->isEvent = options_.isEvent;
            for (size_t i = 0; i < g.bodies.size(); ++i) {
                auto* b = Place(fmt::format("Body{}", i + 1), obj, {0, 0, 0.1f});
                Picture(b, g.bodies[i], ToVec2(g.size), kFurnitureOrder);
                group->machineBodies.emplace_back(b);
                // One tap area per level; the group shows the one of its level.
                auto* area = Place(fmt::format("TapArea{}", i + 1), obj, {});
                engine::TapArea::Box(area, ToVec2(g.size));
                group->machineColliders.emplace_back(area);
            }
            for (const auto& u : g.units) {
                // The lookup throws for an unknown name; the layout check has made sure that each
                // unit is a station.
                auto* unit = stations_.at(u);
                unit->gameObject()->SetParent(obj, true);
                group->machines.emplace_back(unit);
                // Remembered so that BuildLayouts does not put the same station into a default
                // unit group as well.
                grouped_.insert(u);
            }
        }
    }

    // Makes the trays of raw ingredients. The picture sits on a child, while the tap area and the
    // controller are on the object itself. The stations a tray feeds are added in LinkStations.
    void BuildHolders() {
        auto* root = Place("Holders", kitchen_, {});
        for (const auto& h : layout_.holders) {
            auto* obj = Keep(h.name, Place(h.name, root, ToVec3(h.position)));
            Picture(Place("Picture", obj, {0, 0, -0.05f}), fmt::format("ingredient_{}", h.id), ToVec2(h.size),
                    kStationOrder);
            auto* holder = obj->AddComponent<IngredientHolder>();
            holder->id = h.id;
            holder->sprites = ByLevel(fmt::format("ingredient_{}", h.id));
            holder->isEvent = options_.isEvent;
            holder->clickAudio = kTrayTapSfx;
            engine::TapArea::Box(obj, ToVec2(h.size));
            holders_[h.name] = holder;
        }
    }

    // Makes the topping trays without their links. A topping may name another one that comes later
    // in the list as its priority, so the links have to wait until all toppings exist.
    void BuildToppings() {
        auto* root = Place("Toppings", kitchen_, {});
        for (const auto& t : layout_.toppings) {
            auto* obj = Keep(t.name, Place(t.name, root, ToVec3(t.position)));
            Picture(Place("Picture", obj, {0, 0, -0.05f}), fmt::format("topping_{}", t.foodId), ToVec2(t.size),
                    kStationOrder);
            auto* topping = obj->AddComponent<ToppingIngredient>();
            topping->foodId = t.foodId;
            topping->sprites = ByLevel(fmt::format("topping_{}", t.foodId));
            topping->isEvent = options_.isEvent;
            engine::TapArea::Box(obj, ToVec2(t.size));
            toppings_[t.name] = topping;
        }
    }

    void BuildTrashBin() {
        // Must give the same fallback name as the layout check, which has reserved "TrashBin" for
        // an unnamed bin.
        const std::string name = layout_.trashBin.name.empty() ? "TrashBin" : layout_.trashBin.name;
        auto* obj = Keep(name, Place(name, kitchen_, ToVec3(layout_.trashBin.position)));
        Picture(obj, "trash_bin", {1.1f, 1.2f}, kStationOrder);
        obj->AddComponent<engine::SkeletonAnimation>("trash_bin");
        // A toss plays "on": the lid flies open and the dish drops in.
        obj->AddComponent<engine::SkeletonLook>()->looks = {{"on", "trash_bin_open"}};
        obj->AddComponent<TrashBinController>()->binOpenSound = "trash";
    }

    // The anchors become empty objects, so the caller can find them in the returned map; the top
    // bar reads their positions straight from the layout.
    void BuildAnchors() {
        auto* root = GameObject::Create("Anchors");
        for (const auto& a : layout_.anchors) Keep(a.name, Place(a.name, root, ToVec3(a.position)));
    }

    // Registers builders for dishes instead of building them. Each dish gets a plated version in
    // the food factory, and an orderable one also gets an icon version in the product factory. No
    // food object exists until a factory calls its builder.
    void BuildDishes() {
        auto* foodObj = GameObject::Create("FoodFactory");
        auto* foods = foodObj->AddComponent<FoodFactory>();
        auto* productObj = GameObject::Create("ProductFactory");
        auto* products = productObj->AddComponent<ProductFactory>();
        products->isEvent = options_.isEvent;
        for (const auto& d : layout_.dishes) {
            FoodBaseDefinition def{d.foodId, d.ingredientIds};
            // A dish without a sprite of its own is drawn with one named after its id: dish 11
            // uses "dish_11".
            const std::string sprite = d.sprite.empty() ? fmt::format("dish_{}", d.foodId) : d.sprite;
            // The builder runs long after this loop and this class are gone, so it captures the
            // dish and the sprite name by value; a reference would dangle.
            foods->foodTemplates.push_back({def, [d, sprite](GameObject* parent) {
                auto* obj = GameObject::Create(fmt::format("Food{}", d.foodId), parent);
                Picture(obj, sprite, {0.75f, 0.6f}, kDishOrder);
                obj->AddComponent<engine::Animator>("food");
                obj->AddComponent<FoodAnimatorController>();
                PlatedFood* food = nullptr;
                // The two kinds share the base type PlatedFood, so the fields below are set once
                // for both. The layout check lets no third kind through.
                if (d.kind == "Coffee") food = obj->AddComponent<Coffee>();
                else food = obj->AddComponent<ComonFood>();
                food->isToss = d.isToss;
                food->foodBase = FoodBaseDefinition{d.foodId, d.ingredientIds};
                return obj;
            }});
            // A dish that cannot be ordered, such as a step on the way to another dish, can still
            // be plated but has no order icon.
            if (!d.orderable) continue;
            products->productTemplates.push_back({def, [d, sprite](GameObject* parent) {
                auto* obj = GameObject::Create(fmt::format("Product{}", d.foodId), parent);
                // The order icon uses the same sprite as the plated dish, in the smaller size that
                // fits the board's slots.
                Picture(obj, sprite, kOrderIconSize, kIconOrder);
                obj->AddComponent<engine::Animator>("food");
                obj->AddComponent<FoodAnimatorController>();
                auto* p = obj->AddComponent<Product>();
                p->foodBase = FoodBaseDefinition{d.foodId, d.ingredientIds};
                return obj;
            }});
        }
    }

    // Second pass over the layout that turns names into references. By now the maps are complete,
    // so the order of the lists in the layout does not matter. Each lookup with at() would throw
    // on an unknown name; the layout check has resolved the same names before.
    void LinkStations() {
        for (const auto& s : layout_.stations) {
            auto* m = stations_.at(s.name);
            std::vector<engine::Ref<ServePlateController>> plates;
            // The list keeps the order of the layout, which is the order in which the station
            // tries its plates.
            for (const auto& p : s.plates) plates.emplace_back(plates_.at(p));
            // The plate list belongs to each family and not to the common base, hence the chain. A
            // station of none of these four families gets no plates here.
            if (auto* b = dynamic_cast<BurnTimerMachine*>(m)) b->plates = plates;
            else if (auto* bun = dynamic_cast<BunMachine*>(m)) bun->plates = plates;
            else if (auto* a = dynamic_cast<AutoCycleMachine*>(m)) a->plates = plates;
            else if (auto* batch = dynamic_cast<BatchMachine*>(m)) batch->plates = plates;
        }
        for (const auto& p : layout_.plates) {
            if (p.kind == "PizzaPlate")
                if (auto* pizza = dynamic_cast<PizzaPlate*>(plates_.at(p.name)))
                    pizza->pizzaMachine = dynamic_cast<PizzaMachine*>(stations_.at(p.oven));
            // Only asparagus plates use targets: these are the plates their pieces go onto.
            if (auto* pieces = dynamic_cast<AsparagusIngredientPlate*>(plates_.at(p.name)))
                for (const auto& t : p.targets) pieces->plates.emplace_back(plates_.at(t));
        }
        for (const auto& h : layout_.holders) {
            auto* holder = holders_.at(h.name);
            for (const auto& m : h.machines) holder->machines.emplace_back(stations_.at(m));
        }
        for (const auto& t : layout_.toppings) {
            auto* topping = toppings_.at(t.name);
            for (const auto& p : t.plates) topping->plates.emplace_back(plates_.at(p));
            // Refers to other toppings of the same map, which is why this cannot be done while the
            // toppings are being made.
            for (const auto& p : t.priority) topping->priorityIngredient.emplace_back(toppings_.at(p));
            if (!t.holder.empty()) topping->ingredientHolders = holders_.at(t.holder);
        }
    }

    // The layout components of the layout, then a unit group for every station the layout leaves
    // to none (each station's units by their index). They pick the units, plates, lock covers and
    // pictures when the scene wakes and starts. Grouped dispensers are switched by their group;
    // stations that pick their own plates switch themselves.
    void BuildLayouts() {
        auto* root = Place("Layouts", kitchen_, {});
        // Names of stations that a component of the layout already switches; the default groups
        // further down leave them out, so no two groups decide about the same unit.
        std::set<std::string> covered;
        for (const auto& l : layout_.layouts) {
            auto* obj = Keep(l.name, Place(l.name, root, l.position.empty() ? Vec3{} : ToVec3(l.position)));
            if (l.kind == "MultiMachineController" || l.kind == "MultiMisoMachine") {
                MultiMachineController* group = nullptr;
                if (l.kind == "MultiMisoMachine") {
                    auto* miso = obj->AddComponent<MultiMisoMachine>();
                    for (const auto& p : l.plates) miso->plates.emplace_back(plates_.at(p)->gameObject());
                    group = miso;
                } else {
                    group = obj->AddComponent<MultiMachineController>();
                }
                group->isEvent = options_.isEvent;
                // The order of the names gives the unit index, so the layout must list the units
                // from the first to the last.
                group->machines = Units(l.units);
                if (!l.size.empty())
                    for (int level = 1; level <= 3; ++level) {
                        // One area for each of the three station levels, all of the same size and
                        // all off at first; the group turns on the one it needs. Without a size
                        // the group gets none.
                        auto* area = Place(fmt::format("TapArea{}", level), obj, {});
                        engine::TapArea::Box(area, ToVec2(l.size));
                        area->SetActive(false);
                        group->machineColliders.emplace_back(area);
                    }
                covered.insert(l.units.begin(), l.units.end());
            } else if (l.kind == "PlateLevelController") {
                auto* c = obj->AddComponent<PlateLevelController>();
                c->machineId = l.id;
                c->isEvent = options_.isEvent;
                for (const auto& p : l.plates) c->plates.emplace_back(plates_.at(p));
            } else if (l.kind == "PlateSpriteController") {
                auto* c = obj->AddComponent<PlateSpriteController>();
                c->id = l.id;
                // Hands over the plate's renderer that BuildPlates created, so the component
                // changes the same picture that the plate itself uses.
                c->PlateSprite = plates_.at(l.plate)->dish;
                c->sprites = l.sprites;
            } else if (l.kind == "AlignPlatePosition") {
                auto* c = obj->AddComponent<AlignPlatePosition>();
                c->id = l.id;
                for (const auto& p : l.positions) c->positionList.push_back(ToVec3(p));
                for (const auto& p : l.plates) c->servePlates.emplace_back(plates_.at(p));
            } else if (l.kind == "LoMachineController") {
                // The units named here are not added to covered, so the default pass below can
                // still group them by their station id. The same holds for the grill component.
                auto* c = obj->AddComponent<LoMachineController>();
                c->lobsterMachine = Units(l.units);
                // Built from the same names as the units, so cover i always lies over unit i.
                c->steakLocks = Locks(l.units);
            } else if (l.kind == "GrillMachineController") {
                auto* c = obj->AddComponent<GrillMachineController>();
                c->sausageMachines = Units(l.units);
                c->sausageLocks = Locks(l.units);
                // The second unit list holds the steak grills, with covers of their own, separate
                // from the sausage grills.
                c->steakMachines = Units(l.units2);
                c->steakLocks = Locks(l.units2);
            } else if (l.kind == "CroissantMachineSpriteController") {
                auto* c = obj->AddComponent<CroissantMachineSpriteController>();
                c->croissantMachines = Units(l.units);
                c->crepeLockSprites = Locks(l.units);
                covered.insert(l.units.begin(), l.units.end());
            } else if (l.kind == "CrepeMachineSpriteController") {
                auto* c = obj->AddComponent<CrepeMachineSpriteController>();
                c->crepeMachines = Units(l.units);
                for (size_t i = 0; i < l.sprites.size(); ++i) {
                    // One body picture for each sprite, all in the same place, so the component
                    // can show the one that fits the unit count. They are 3 by 1.5 units when the
                    // layout gives no size.
                    auto* bodyObj = Place(fmt::format("Body{}", i + 1), obj, {0, 0, 0.1f});
                    c->crepeSprites.emplace_back(Picture(bodyObj, l.sprites[i], ToVec2(l.size.empty() ? std::vector<float>{3, 1.5f} : l.size), kFurnitureOrder));
                }
                covered.insert(l.units.begin(), l.units.end());
            } else if (l.kind == "OrangeJuiceMachine") {
                obj->AddComponent<OrangeJuiceMachine>();
            }
        }
        // Every other station id: its units in one group.
        std::map<int, std::vector<const LayoutStation*>> byId;
        for (const auto& s : layout_.stations)
            if (!grouped_.count(s.name) && !covered.count(s.name) && !StationKinds::PicksOwnPlates(s.kind))
                byId[s.id].push_back(&s);
        for (auto& [id, units] : byId) {
            // Sorted so that the last entry has the highest unit, which sets the length of the
            // list. If unit 0 is handled elsewhere and just unit 1 is left, the list has two
            // entries and the first stays empty.
            std::sort(units.begin(), units.end(), [](auto* a, auto* b) { return a->unit < b->unit; });
            auto* obj = Place(fmt::format("Units{}", id), root, {});
            auto* group = obj->AddComponent<MultiMachineController>();
            group->isEvent = options_.isEvent;
            // Unit i at index i; a missing index stays empty (out of play).
            group->machines.resize(static_cast<size_t>(units.back()->unit + 1));
            // Placed by unit number and not by position in the sorted list, so an index still
            // means the same unit when some are missing.
            for (auto* u : units) group->machines[static_cast<size_t>(u->unit)] = stations_.at(u->name);
        }
        // Plates tied to a station's unit take part with that unit.
        for (const auto& p : layout_.plates)
            if (p.machine != 0) plates_.at(p.name)->gameObject()->SetActive(UnitInPlay(p.machine, p.unit, options_.isEvent));
        for (const auto& g : layout_.groups) {
            // Finds the station of the group's first unit. The search cannot fail on a checked
            // layout: groups have at least one unit, and each unit is a known station.
            const auto& first = *std::find_if(layout_.stations.begin(), layout_.stations.end(),
                                              [&](const LayoutStation& s) { return s.name == g.units.front(); });
            // The group as a whole depends on unit 0 of that station, so it disappears when the
            // station is still locked or has no units at this level.
            objects_.at(g.name)->SetActive(UnitInPlay(first.id, 0, options_.isEvent));
        }
    }

    // Turns station names into references, keeping their order, since callers use the position as
    // the unit index.
    std::vector<engine::Ref<Machine>> Units(const std::vector<std::string>& names) {
        std::vector<engine::Ref<Machine>> out;
        for (const auto& n : names) out.emplace_back(stations_.at(n));
        return out;
    }

    // A lock cover over each unit, shown by its component.
    std::vector<engine::Ref<GameObject>> Locks(const std::vector<std::string>& names) {
        std::vector<engine::Ref<GameObject>> out;
        for (const auto& n : names) {
            auto* unit = stations_.at(n)->gameObject();
            // The covers hang under the kitchen root, which the builder leaves where it was
            // created, so the unit's world position can be used as the local one. The offset of
            // -0.2 brings the cover in front of the station's food and pictures.
            auto* lock = Place(n + "Lock", kitchen_, unit->transform().position() + Vec3{0, 0, -0.2f});
            Picture(lock, "station_lock", {0.8f, 0.8f}, kIconOrder);
            // Off from the start; the component turns on those that belong to locked units.
            lock->SetActive(false);
            out.emplace_back(lock);
        }
        return out;
    }

    // ---- Level play: the loop, the customers, the props, the combo bar, the goals card, the top bar ----

    Vec3 AnchorAt(const std::string& name, Vec3 otherwise) const {
        // A layout may leave out an anchor of the level display; the caller's default place is
        // then used and the element still appears.
        auto* a = layout_.Anchor(name);
        return a ? ToVec3(a->position) : otherwise;
    }

    // A top-bar element in the world canvas: placed in world units, drawn in hundredths of a unit.
    GameObject* HudElement(const std::string& name, Vec3 world, Vec2 size) {
        auto* obj = GameObject::Create(name, canvasWorld_);
        // The size is given in hundredths, so {80, 80} becomes 0.8 by 0.8 world units.
        engine::RectTransform::Place(obj, {world.x, world.y}, {size.x * 0.01f, size.y * 0.01f});
        // Set again with the full vector, since the call above takes only x and y.
        obj->transform().localPosition = world;
        return obj;
    }
    // Makes a text whose box and font are measured in hundredths of a unit. The object is scaled
    // by 0.01, so a box of {200, 40} covers 2.0 by 0.4 units and the font size can stay an
    // ordinary number such as 30. The offset is not affected by the object's own scale and is
    // multiplied separately.
    static engine::Text* Label(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, int fontSize) {
        auto* obj = GameObject::Create(name, parent);
        engine::RectTransform::Place(obj, pos * 0.01f, size);
        obj->transform().localScale = {0.01f, 0.01f, 1};
        auto* t = obj->AddComponent<engine::Text>();
        t->fontSize = fontSize;
        t->color = kInk;
        // The text must not catch taps meant for the kitchen beneath it.
        t->raycastTarget = false;
        return t;
    }
    static engine::Image* Icon(GameObject* obj, const std::string& sprite) {
        auto* image = obj->AddComponent<engine::Image>();
        image->sprite = sprite;
        image->raycastTarget = false;
        return image;
    }

    // Creates the level loop and gives it its sounds, pictures and top-bar parts, then adds the
    // combo bar, the customer and prop factories, the goals card and the level panels. It runs at
    // the end because the customer factory takes seats and doors from the object map and the
    // panels need the finished game object.
    void BuildLevelPlay() {
        auto* gameObj = GameObject::Create("GameController");
        auto* game = gameObj->AddComponent<GameController>();
        game->isTut = options_.isTut;
        game->isEvent = options_.isEvent;
        game->backgroundMusic = "music_level";
        game->winAudio = "music_win";
        game->loseAudio = "music_lose";
        game->objectiveUpdateAudio = "objective_update";
        // The order of these three lists is fixed by the rule codes, which count from 1: objective
        // type 1 shows "goal_gold", and limit type 2 shows "limit_customers". A new picture must
        // go to the index of its code minus one.
        game->objectiveSprites = {"goal_gold", "goal_heart", "goal_dish"};
        game->limitSprites = {"limit_time", "limit_customers"};
        game->conditionSprites = {"condition_no_burn", "condition_no_toss", "condition_no_leave"};

        game->objectiveUpdateAudio = "goal_update";
        // The top bar: goal icon with its progress bar and "gain/goal", limit icon with what is
        // left of it, condition icon.
        auto* objective = HudElement("ObjectiveIcon", AnchorAt("ObjectiveIcon", {-4, 8.7f, 0}), {80, 80});
        Icon(objective, "goal_gold");
        objective->AddComponent<engine::Animator>("goal_icon");
        game->objectiveIcon = objective;
        // The bar is placed from the icon's anchor, 1.6 to the right, so both move together. With
        // the icon at -4 the bar is centred at -2.4 and spans -3.4 to -1.4, just clear of the
        // icon's edge at -3.6.
        auto* progress = HudElement("ObjectiveProgress", AnchorAt("ObjectiveIcon", {-4, 8.7f, 0}) + Vec3{1.6f, 0, 0},
                                    {200, 40});
        Icon(progress, "progress_back");
        auto* fillObj = GameObject::Create("Fill", progress);
        // Slightly smaller than the 2.0 by 0.4 background, which leaves a rim of 0.05 on each
        // side.
        engine::RectTransform::Place(fillObj, {0, 0}, {1.9f, 0.3f});
        auto* fill = Icon(fillObj, "progress_fill");
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        // A filled image shows the given share of its width, so the bar starts empty.
        fill->SetFillAmount(0);
        // The bar's full-bar effect is the first child of the bar itself.
        auto* full = GameObject::Create("FullEffect", fillObj);
        engine::RectTransform::Place(full, {0, 0}, {2.1f, 0.5f});
        Icon(full, "progress_full");
        full->SetActive(false);
        // The game gets both objects: the fill alone to show the gain, and the whole element with
        // its background and text as the display.
        game->objectiveProgress = fillObj;
        game->objectiveDisplay = progress;
        game->objectiveProgressText = Label(progress, "Progress", {0, 0}, {200, 40}, 30);
        game->objectiveProgressText->color = engine::Color::White();  // on the dark bar
        auto* limit = HudElement("LimitIcon", AnchorAt("LimitIcon", {0.4f, 8.7f, 0}), {80, 80});
        Icon(limit, "limit_customers");
        game->limitIcon = limit;
        // The text is centred 1.1 units to the right of the icon and is its child, so it
        // disappears when the icon is switched off.
        game->limitText = Label(limit, "Left", {110, 0}, {160, 60}, 44);
        game->limitText->color = {0.23f, 0.16f, 0.13f, 1};  // dark on the light wall
        auto* condition = HudElement("ConditionIcon", AnchorAt("ConditionIcon", {4, 8.7f, 0}), {80, 80});
        Icon(condition, "condition_none");
        game->conditionIcon = condition;

        BuildComboBar(AnchorAt("ComboBar", {0, 6.6f, 0}));

        auto* customersObj = GameObject::Create("CustomerFactory");
        auto* customers = customersObj->AddComponent<CustomerFactory>();
        customers->isTut = options_.isTut;
        customers->isEvent = options_.isEvent;
        // Seats and doors go in by layout order, so the index in the factory equals the index in
        // the layout; the layout check guarantees two doors.
        for (const auto& s : layout_.seats) customers->seats.emplace_back(objects_.at(s.name));
        for (const auto& d : layout_.doors) customers->spawnPos.emplace_back(objects_.at(d.name));

        auto* propsObj = GameObject::Create("PropFactory");
        auto* props = propsObj->AddComponent<PropFactory>();
        // These builders capture nothing, so the prop factory can keep calling them after the
        // builder is gone. Each returns the root object of a new prop.
        props->coinTemplate = [](GameObject* parent) {
            auto* obj = GameObject::Create("CoinProp", parent);
            auto* coin = obj->AddComponent<CoinPropController>();
            coin->doubleCoinSprite = Picture(obj, "coin", {0.4f, 0.4f}, kIconOrder);
            // The order matters to the coin controller, which receives the double coin at index 0
            // and the plain one at index 1.
            coin->sprites = {"coin_double", "coin"};
            return obj;
        };
        props->heartTemplate = [](GameObject* parent) {
            auto* obj = GameObject::Create("HeartProp", parent);
            Picture(obj, "icon_heart", {0.4f, 0.4f}, kIconOrder);
            obj->AddComponent<HeartPropController>();
            return obj;
        };
        props->dishTemplate = [](GameObject* parent) {
            auto* obj = GameObject::Create("DishProp", parent);
            Picture(obj, "dish_prop", {0.4f, 0.35f}, kIconOrder);
            obj->AddComponent<DishPropController>();
            return obj;
        };

        BuildGoalsCard();
        LevelPanelsBuilder::Build(*game, canvasWorld_, options_.isEvent, options_.isTut);
    }

    // Sets up the combo display: a background of 4.0 by 0.6 units, a fill for the time that is
    // left, five level marks and the builders of the effects shown when a combo pays out.
    void BuildComboBar(Vec3 at) {
        auto* bar = HudElement("ComboBar", at, {400, 60});
        Icon(bar, "combo_bar_back");
        auto* combo = bar->AddComponent<ComboBarController>();
        auto* fillObj = GameObject::Create("CountDown", bar);
        engine::RectTransform::Place(fillObj, {0, 0}, {3.8f, 0.4f});
        auto* fill = Icon(fillObj, "combo_bar_fill");
        fill->type = engine::ImageType::Filled;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->SetFillAmount(0);
        combo->comboCountDown = fill;
        // Three sounds in the same order as the three effects at the end of this method, for
        // combos of 3, 4 and 5.
        combo->comboSoundSfx = {"combo_3", "combo_4", "combo_5"};
        for (int i = 0; i < 5; ++i) {
            auto* pip = GameObject::Create(fmt::format("Level{}", i + 1), bar);
            // The marks stand above the bar at -1.6, -0.8, 0, 0.8 and 1.6, which keeps them
            // centred over its width of 4.0. They are added from the lowest level to the highest.
            engine::RectTransform::Place(pip, {-1.6f + 0.8f * i, 0.45f}, {0.3f, 0.3f});
            Icon(pip, "combo_pip");
            pip->SetActive(false);
            combo->comboLevels.emplace_back(pip);
        }
        combo->goldBonusEffect = [](GameObject* parent) {
            auto* obj = GameObject::Create("ComboGold", parent);
            engine::RectTransform::Place(obj, {0, 0}, {2.0f, 0.5f});
            auto* textObj = GameObject::Create("Text", obj);
            engine::RectTransform::Place(textObj, {0, 0}, {200, 50});
            // The box is 200 by 50 in hundredths of a unit; the scale brings it to 2.0 by 0.5, the
            // size of its parent.
            textObj->transform().localScale = {0.01f, 0.01f, 1};
            auto* text = textObj->AddComponent<engine::Text>();
            text->fontSize = 40;
            text->color = kInk;
            text->raycastTarget = false;
            obj->AddComponent<ComboTextController>()->comboText = text;
            return obj;
        };
        // Returns a builder that keeps only the pointer to the name. This holds because the names
        // passed below are string literals, which live as long as the program; a pointer into a
        // temporary string would dangle when the effect is made.
        auto effect = [](const char* name) {
            return [name](GameObject* parent) {
                auto* obj = GameObject::Create(name, parent);
                engine::RectTransform::Place(obj, {0, 0}, {1.2f, 0.6f});
                Icon(obj, name);
                return obj;
            };
        };
        combo->combo3Effect = effect("combo_3");
        combo->combo4Effect = effect("combo_4");
        combo->combo5Effect = effect("combo_5");
    }

    // The card that opens the level, on a canvas over the whole screen in front of the kitchen.
    // It is a world canvas in hundredths of a unit, so the card's icons fly to the top bar's.
    void BuildGoalsCard() {
        auto* canvasObj = GameObject::Create("Canvas");
        auto* canvas = canvasObj->AddComponent<engine::Canvas>();
        canvas->renderMode = engine::RenderMode::WorldSpace;
        canvas->sortingOrder = 20;
        canvasObj->AddComponent<engine::RectTransform>()->sizeDelta = {engine::Canvas::kReferenceWidth,
                                                                       engine::Canvas::kReferenceHeight};
        // Halfway between the camera at z -10 and the kitchen at z 0, so the card lies in front of
        // the whole scene.
        canvasObj->transform().localPosition = {0, 0, -5};
        // Sizes below are in canvas units, a hundredth of a world unit each: the card of 860 by
        // 620 covers 8.6 by 6.2 units.
        canvasObj->transform().localScale = {0.01f, 0.01f, 1};
        auto* card = GameObject::Create("GoalsCard", canvasObj);
        engine::RectTransform::Place(card, {0, 200}, {860, 620});
        auto* back = card->AddComponent<engine::Image>();
        back->sprite = "goals_card";
        back->raycastTarget = false;
        auto* goals = card->AddComponent<GoalsTarget>();
        card->AddComponent<engine::Animator>("goals_card");
        // Adds one row with an icon and a text, and writes both into the references of the goals
        // controller that the caller passes. The icon spans x -305 to -195 and the text box -170
        // to 350, so there is a gap of 25 between them.
        auto line = [&](const std::string& name, float y, engine::Ref<engine::Image>& icon,
                        engine::Ref<engine::Text>& text) {
            auto* row = GameObject::Create(name, card);
            engine::RectTransform::Place(row, {-250, y}, {110, 110});
            icon = Icon(row, "goal_gold");
            auto* label = GameObject::Create(name + "Text", card);
            engine::RectTransform::Place(label, {90, y}, {520, 100});
            auto* t = label->AddComponent<engine::Text>();
            t->fontSize = 48;
            t->color = kInk;
            t->alignment = engine::TextAnchor::MiddleLeft;
            t->raycastTarget = false;
            text = t;
        };
        // The rows are 150 apart and an icon is 110 high, which leaves 40 between them.
        line("Objective", 150, goals->objectiveIcon, goals->objectiveText);
        line("Limit", 0, goals->limitIcon, goals->limitText);
        line("Condition", -150, goals->conditionIcon, goals->conditionText);
        // These lists repeat the order of those on the game controller. Change both together, or
        // the card and the top bar will show different pictures for the same rule.
        goals->objectiveSprites = {"goal_gold", "goal_heart", "goal_dish"};
        goals->limitSprites = {"limit_time", "limit_customers"};
        goals->conditionSprites = {"condition_no_burn", "condition_no_toss", "condition_no_leave"};
        // The term lists have the same length and order as the sprite lists, so one rule code
        // selects a matching pair.
        goals->goalterms = {"goal_gold", "goal_heart", "goal_dish"};
        goals->limitTerms = {"limit_time", "limit_customers"};
        goals->conditionTerms = {"condition_no_burn", "condition_no_toss", "condition_no_leave"};
        // Builds the icon that flies to the top bar. It has the size of the icons in the rows and
        // begins with a placeholder sprite; the same builder serves all three rules.
        auto flying = [](GameObject* parent) {
            auto* obj = GameObject::Create("GoalIcon", parent);
            engine::RectTransform::Place(obj, {0, 0}, {110, 110});
            Icon(obj, "goal_gold");
            engine::RectTransform::Place(GameObject::Create("Glow", obj), {0, 0}, {130, 130});
            return obj;
        };
        goals->objectiveTemplate = flying;
        goals->limitTemplate = flying;
        goals->conditionTemplate = flying;
    }

    // Files an object under its layout name and passes it on, so it can wrap a Place call. A
    // repeated name would replace the earlier entry; the layout check rules that out for names
    // from the layout.
    GameObject* Keep(const std::string& name, GameObject* obj) {
        objects_[name] = obj;
        return obj;
    }

    const RestaurantLayout& layout_;
    RestaurantSceneBuilder::Options options_;
    GameObject* seatsRoot_ = nullptr;
    GameObject* kitchen_ = nullptr;
    GameObject* canvasWorld_ = nullptr;
    // The result of Run: the objects that the layout names. Helpers such as clock positions,
    // default unit groups and lock covers are not in it.
    std::map<std::string, GameObject*> objects_;
    // This and the next three maps hold the controllers under the same names as the objects, so
    // linking needs no component search.
    std::map<std::string, Machine*> stations_;
    std::map<std::string, ServePlateController*> plates_;
    std::map<std::string, IngredientHolder*> holders_;
    std::map<std::string, ToppingIngredient*> toppings_;
    // Filled by BuildGroups and read by BuildLayouts, which must therefore run later.
    std::set<std::string> grouped_;
};

// Shows the reason in the middle of an otherwise empty scene, so a refused layout can be told from
// a kitchen that is still loading.
void BuildErrorNotice(const std::string& why) {
    auto* canvasObj = GameObject::Create("Canvas");
    canvasObj->AddComponent<engine::Canvas>();
    engine::RectTransform::Stretch(canvasObj);
    auto* textObj = GameObject::Create("Error", canvasObj);
    engine::RectTransform::Place(textObj, {0, 0}, {1000, 400});
    auto* text = textObj->AddComponent<engine::Text>();
    text->text = "This kitchen could not be built: " + why;
    text->fontSize = 40;
}

}  // namespace

// Returns a builder for one station clock. It captures nothing, so stations can keep it and make a
// clock whenever they need one. A clock is made of three dials on top of each other, one for each
// phase, and each dial has a background and a round fill.
engine::Template RestaurantSceneBuilder::ClockTemplate() {
    return [](GameObject* parent) {
        auto* root = GameObject::Create("MachineClock", parent);
        engine::RectTransform::Place(root, {0, 0}, {0.7f, 0.7f});
        auto* clock = root->AddComponent<MachineClockController>();
        static const char* const kDials[] = {"clock_cook", "clock_ready", "clock_warning"};
        for (int i = 0; i < 3; ++i) {
            auto* dial = GameObject::Create(fmt::format("Dial{}", i), root);
            engine::RectTransform::Place(dial, {0, 0}, {0.7f, 0.7f});
            auto* back = dial->AddComponent<engine::Image>();
            back->sprite = "clock_back";
            back->raycastTarget = false;
            auto* fillObj = GameObject::Create("Fill", dial);
            engine::RectTransform::Place(fillObj, {0, 0}, {0.6f, 0.6f});
            auto* fill = fillObj->AddComponent<engine::Image>();
            fill->sprite = kDials[i];
            fill->type = engine::ImageType::Filled;
            fill->fillMethod = engine::FillMethod::Radial360;
            fill->fillOrigin = 2;
            fill->raycastTarget = false;
            fill->SetFillAmount(0);
            // Both lists grow together, so index i means the same dial in each: 0 for cooking, 1
            // for ready and 2 for the warning.
            clock->clocks.emplace_back(dial);
            clock->clockFillLayers.emplace_back(fill);
            // All dials start hidden and empty, so a new clock shows nothing until its controller
            // turns one on.
            dial->SetActive(false);
        }
        return root;
    };
}

// Checks the layout again although Load has done so, because a caller may pass a layout that came
// another way, and the builder looks names up without testing them. A refused layout gives the
// notice and an empty map.
std::map<std::string, GameObject*> RestaurantSceneBuilder::Build(const RestaurantLayout& layout, const Options& options) {
    if (auto why = layout.Check(); !why.empty()) {
        engine::Log::Error("Restaurant layout refused: {}", why);
        BuildErrorNotice(why);
        return {};
    }
    return Builder(layout, options).Run();
}

// The scene's name doubles as the name of its layout.
void RestaurantSceneBuilder::BuildScene(engine::Scene& scene) { BuildKitchen(scene.name()); }

// Loads and tests the layout before any kitchen object is made, so a refusal leaves just the
// notice and no half-built kitchen. The comparison with the restaurant's record is skipped when
// there is no data controller or no record with this scene name.
void RestaurantSceneBuilder::BuildKitchen(const std::string& layoutName) {
    std::string error;
    auto layout = RestaurantLayout::Load(layoutName, &error);
    if (!layout) {
        engine::Log::Error("Scene {}: {}", layoutName, error);
        BuildErrorNotice(error);
        return;
    }
    // The kitchen must hold what its restaurant's record configures.
    if (auto* dc = DataController::Instance.get())
        for (const auto& r : dc->restaurantDatas)
            if (r.sceneName == layoutName)
                if (auto why = layout->CheckAgainst(r); !why.empty()) {
                    // The reason gets the names of both sides in front, since either the layout or
                    // the record may be the one to correct.
                    why = fmt::format("Scenes/{} against RestaurantsData/res_config_{}: {}", layoutName, r.id, why);
                    engine::Log::Error("Restaurant layout refused: {}", why);
                    BuildErrorNotice(why);
                    return;
                }
    // The customers are built from the looks' builders, also when the run began in the hub and no
    // level was prepared through the restaurant scenes yet.
    if (auto* dc = DataController::Instance.get())
        if (CustomerLooks::Fill(*dc)) dc->InitCustomerData();
    // An event restaurant's level (chapters 51 and 52) plays on the event restaurant's own record
    // and ends on the event panels.
    Options options;
    // Chapter 50 gives an ordinary level and chapter 51 an event one. Without a current level the
    // default options stay, which also lets a kitchen be built outside a level.
    if (auto* store = LevelDataController::instance.get(); store && store->currentLevel)
        options.isEvent = store->currentLevel->chapter >= 51;
    // The returned map is not needed here; the objects live on in the scene without it.
    Build(*layout, options);
}

}  // namespace jambry
