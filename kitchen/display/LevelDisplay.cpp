/*
 * Turns the level controller's state into what the player sees, keeping no state of its own: every
 * step works on the GameController passed in. UpdateObjectiveGain records the start and end of a
 * progress change with a time stamp, and AnimateObjectiveProgress plays it from those fields frame
 * by frame. FindSceneObjects fills the sorted lists of plates, toppings, machines and holders; the
 * hint search and the upgrade marks read these lists, so they find nothing until it has run.
 * UpdateHintHand decides when to search, and CanEnableInstructionHand decides where the hand goes.
 */
#include "kitchen/display/LevelDisplay.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "kitchen/CustomerController.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/GameController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/Product.h"
#include "stations/IngredientHolder.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace jambry {

namespace {

// World x of the first shown booster icon; DisplayActiveIcon places the others to the right of it.
constexpr float kFirstBoosterX = 4.45f;
constexpr float kHintWait = 5.0f;
const engine::Vec3 kHandOffset{1, -1, 0};

// Assigns only on a difference, so callers can run it every frame without touching an unchanged
// text.
void SetText(engine::Text* t, std::string value) {
    if (t && t->text != value) t->text = std::move(value);
}

engine::Image* ImageOf(engine::GameObject* obj) { return obj ? obj->GetComponent<engine::Image>() : nullptr; }

// Follows the order in the scene hierarchy, which decides which machine or plate counts as the
// last of its group for the upgrade marks. The comparison dereferences both refs, so the list must
// hold no empty ones.
template <class T>
void SortBySibling(std::vector<engine::Ref<T>>& v) {
    std::sort(v.begin(), v.end(), [](const engine::Ref<T>& a, const engine::Ref<T>& b) {
        return a->gameObject()->GetSiblingIndex() < b->gameObject()->GetSiblingIndex();
    });
}

template <class T>
std::vector<engine::Ref<T>> FindSorted() {
    std::vector<engine::Ref<T>> out;
    for (auto* t : engine::FindObjectsOfType<T>()) out.emplace_back(t);
    SortBySibling(out);
    return out;
}

bool Wanted(int foodId) {
    auto* factory = CustomerFactory::Instance();
    return factory && factory->CheckFood(foodId);
}

// The hand sits one unit right of the target and one below it, with z forced to 0: a target at (2,
// 3, 5) puts it at (3, 2, 0).
void PlaceHand(GameController& game, engine::Component* target) {
    auto* hand = game.hand.get();
    if (!hand) return;
    hand->SetActive(true);
    engine::Vec3 p = target->transform().position() + kHandOffset;
    p.z = 0;
    hand->transform().SetPosition(p);
}

// With atParent the mark is moved onto the parent's position; otherwise it keeps the placement it
// got when it was instantiated.
void AddMark(engine::GameObject* parent, bool atParent) {
    auto* dc = DataController::Instance.get();
    if (!dc || !dc->upgradeEffect || !parent) return;
    auto* mark = engine::Instantiate(dc->upgradeEffect, parent);
    if (mark && atParent) mark->transform().SetPosition(parent->transform().position());
}

}  // namespace

// Codes count from 1, and a code below 1 means no sprite and is not logged. With 5 sprites, code 3
// gives index 2, while code 6 logs a warning and gives an empty name.
std::string LevelDisplay::SpriteFor(const std::vector<std::string>& sprites, int code, const char* what) {
    if (code < 1) return {};
    if (code > static_cast<int>(sprites.size())) {
        engine::Log::Warning("Level display: no {} sprite for code {} ({} sprites)", what, code, sprites.size());
        return {};
    }
    return sprites[static_cast<size_t>(code - 1)];
}

void LevelDisplay::ShowSprite(engine::GameObject* obj, const std::string& sprite) {
    if (!obj) return;
    if (auto* image = ImageOf(obj)) image->sprite = sprite;
    obj->SetActive(!sprite.empty());
}

void LevelDisplay::SetupTopBar(GameController& game) {
    const LevelData& level = game.levelData;
    ShowSprite(game.objectiveIcon.get(), SpriteFor(game.objectiveSprites, level.ObjectiveType(), "goal"));
    if (auto* bar = ImageOf(game.objectiveProgress.get())) bar->SetFillAmount(0);
    SetText(game.objectiveProgressText.get(), "0/" + std::to_string(level.Objective()));
    // The bar's first child is the effect for a full goal; it is kept hidden until
    // AnimateObjectiveProgress sees the bar at 1.
    if (auto* progress = game.objectiveProgress.get(); progress && progress->childCount() > 0)
        game.progressSkeleton = progress->GetChild(0);
    if (auto* fx = game.progressSkeleton.get()) fx->SetActive(false);

    // Levels with a limit type below 1 have no limit, so both the icon and the number are hidden.
    const bool hasLimit = level.LimitType() >= 1;
    ShowSprite(game.limitIcon.get(), hasLimit ? SpriteFor(game.limitSprites, level.LimitType(), "limit") : "");
    if (auto* icon = game.objectiveIcon.get()) game.ObjecttiveIconAnim = icon->GetComponent<engine::Animator>();
    if (auto* text = game.limitText.get()) {
        text->gameObject()->SetActive(hasLimit);
        SetText(text, std::to_string(level.Limit()));
    }
    ShowSprite(game.conditionIcon.get(),
               level.ConditionType() <= 0 ? "" : SpriteFor(game.conditionSprites, level.ConditionType(), "condition"));
    DisplayActiveIcon(game);
}

// Lays out the active boosters in a row. Each call also reports every icon it shows to
// logEventBooster, so calling it again repeats those events.
void LevelDisplay::DisplayActiveIcon(GameController& game) {
    auto* store = LevelDataController::instance.get();
    auto* dc = DataController::Instance.get();
    const bool narrow = engine::Canvas::kReferenceWidth / engine::Canvas::kReferenceHeight < 1.7f;
    const int state = dc ? dc->GetLevelState(game.levelData.chapter, game.levelData.id) : 0;
    // Counts shown icons only, so an inactive booster leaves no gap in the row.
    int n = 0;
    for (auto& item : game.boosterItems) {
        auto* icon = item.booster.get();
        if (!icon) continue;
        if (!store || !store->CheckItemActive(item.id)) {
            icon->SetActive(false);
            continue;
        }
        icon->SetActive(true);
        engine::Vec3 p = icon->transform().position();
        // A narrow reference canvas gets smaller icons set closer together: the third shown icon
        // (n = 2) lands at 4.45 + 1.5 = 5.95 instead of 6.45.
        if (narrow) {
            p.x = kFirstBoosterX + 0.75f * static_cast<float>(n);
            icon->transform().localScale = {0.8f, 0.8f, 0};
        } else {
            p.x = kFirstBoosterX + static_cast<float>(n);
        }
        p.z = 0;
        icon->transform().SetPosition(p);
        if (auto& log = LevelSeams::Get().logEventBooster)
            log(dc ? dc->GetItemName(item.id) : std::to_string(item.id), game.LevelString(state));
        ++n;
    }
}

// Type 2 counts customers and type 1 counts seconds. The cast drops the fraction of the play time:
// a limit of 60 with 10 bonus seconds after 12.7 s leaves 60 + 10 - 12 = 58.
int LevelDisplay::LimitLeft(const GameController& game) {
    const LevelData& level = game.levelData;
    int left = 0;
    switch (level.LimitType()) {
        case 2: left = level.Limit() + game.bonusCustomer - game.totalServerCustomer; break;
        case 1: left = level.Limit() + game.bonusTime - static_cast<int>(game.playTime); break;
        default: return 0;
    }
    return std::max(left, 0);
}

void LevelDisplay::DisplayGameLimit(GameController& game) {
    auto* text = game.limitText.get();
    if (!text) return;
    // Written only when the number changes, so a steady frame allocates nothing.
    const int left = LimitLeft(game);
    // The test for an empty text is needed because atoi reads it as 0, and a remaining value of 0
    // would then never be written.
    if (text->text.empty() || std::atoi(text->text.c_str()) != left) text->text = std::to_string(left);
}

// The result is not capped: a gain of 15 for a goal of 10 gives 1.5, and AnimateObjectiveProgress
// cuts it to 1. The early return also avoids a division by zero.
float LevelDisplay::TargetFill(int gain, int goal) {
    if (goal <= 0) return 1;
    return static_cast<float>(gain) / static_cast<float>(goal);
}

void LevelDisplay::UpdateObjectiveGain(GameController& game) {
    const int gain = game.ObjectiveGain();
    // The old gain must be saved before it is overwritten, because the number counts up from it.
    // The bar instead starts from its present fill, so a gain that arrives in the middle of a
    // pulse continues without a jump.
    game.tmpGain = game.objectiveGain;
    game.objectiveGain = gain;
    auto* bar = ImageOf(game.objectiveProgress.get());
    game.currentFillAmount = bar ? bar->fillAmount() : 0;
    game.targetFillAmount = TargetFill(gain, game.levelData.Objective());
    // Starts the pulse; the animation measures its age from this stamp and treats a stamp of 0 or
    // less as nothing to play.
    game.timeStamp = static_cast<float>(engine::Time::time());
    if (auto* audio = AudioController::instance(); audio && !game.objectiveUpdateAudio.empty())
        audio->PlaySfx(game.objectiveUpdateAudio);
}

// Runs in two halves of 0.1 s: the first moves the bar, number and scale towards their targets,
// the second writes the exact end values and the normal scale.
void LevelDisplay::AnimateObjectiveProgress(GameController& game) {
    const float a = static_cast<float>(engine::Time::time()) - game.timeStamp;
    if (game.timeStamp <= 0 || a >= 0.2f) return;  // nothing animated yet, or the pulse is over
    auto* bar = ImageOf(game.objectiveProgress.get());
    // The goal display pulses, never the level's own object.
    engine::GameObject* display = game.objectiveDisplay ? game.objectiveDisplay.get() : game.objectiveProgress.get();
    const float target = std::min(game.targetFillAmount, 1.0f);
    const std::string goal = "/" + std::to_string(game.levelData.Objective());
    if (a < 0.1f) {
        // The square root makes a fast start that slows down, and 3.34 brings t to 1 just before
        // 0.1 s. At 0.025 s t is about 0.53, so a gain going from 2 to 4 shows 3 and the scale is
        // about 1.12.
        const float t = std::clamp(std::sqrt(std::max(a, 0.0f)) * 3.34f, 0.0f, 1.0f);
        if (bar) bar->SetFillAmount(game.currentFillAmount + t * (target - game.currentFillAmount));
        const int shown = static_cast<int>(static_cast<float>(game.tmpGain) +
                                           t * static_cast<float>(game.objectiveGain - game.tmpGain));
        SetText(game.objectiveProgressText.get(), std::to_string(shown) + goal);
        game.currentScale = 1.25f - 0.25f * t;
        if (display) display->transform().localScale = {game.currentScale, game.currentScale, 1};
    } else {
        if (bar) bar->SetFillAmount(target);
        SetText(game.objectiveProgressText.get(), std::to_string(game.objectiveGain) + goal);
        if (display) display->transform().localScale = {1, 1, 1};
    }
    // The exact comparison works because the target was capped to exactly 1, so a goal that is met
    // or exceeded ends on that value.
    if (bar && bar->fillAmount() == 1)
        if (auto* fx = game.progressSkeleton.get()) fx->SetActive(true);
}

// Searches from the most finished work to the least and stops at the first match: plated dish,
// finished machine, then the next step of each order. It returns false without moving or hiding
// the hand.
bool LevelDisplay::CanEnableInstructionHand(GameController& game) {
    using MS = MachineStates;
    // 1. A plated dish somebody waits for.
    for (auto& p : game.plates) {
        auto* plate = p.get();
        if (plate && plate->activeFood && Wanted(plate->activeFood->FoodId())) {
            PlaceHand(game, plate);
            return true;
        }
    }
    // Food whose id also belongs to a holder is an ingredient, so a machine that has finished it
    // is left to step 3, which checks that an order can use it.
    auto isHolderId = [&](int foodId) {
        return std::any_of(game.lstHolder.begin(), game.lstHolder.end(),
                           [foodId](const engine::Ref<IngredientHolder>& h) { return h && h->id == foodId; });
    };
    // 2. A finished dish on a station somebody waits for (not an ingredient for a later step).
    for (auto& m : game.machines) {
        auto* machine = m.get();
        if (machine && machine->state == MS::Completed && !isHolderId(machine->foodId) && Wanted(machine->foodId)) {
            PlaceHand(game, machine);
            return true;
        }
    }
    // 3. The next step of an ordered dish.
    auto* factory = CustomerFactory::Instance();
    if (!factory) return false;
    // A copy of the list, so the loop does not depend on the factory's own list staying unchanged.
    const auto customers = factory->activeCustomers;
    const bool emptyPlate = std::any_of(game.plates.begin(), game.plates.end(),
                                        [](const engine::Ref<ServePlateController>& p) { return p && !p->activeFood; });
    for (auto& c : customers) {
        auto* customer = c.get();
        if (!customer) continue;
        for (auto& pr : customer->activeProducts) {
            auto* product = pr.get();
            if (!product || product->foodBase.ingredientIds.empty()) continue;
            // The first ingredient is the base of the dish: it identifies both the plates already
            // started for this order and the machine or holder that supplies it.
            const int base = product->foodBase.ingredientIds[0];
            for (auto& p : game.plates) {
                auto* plate = p.get();
                if (!plate || !plate->activeFood) continue;
                const auto& ids = plate->activeFood->IngredientIds();
                if (ids.empty() || ids[0] != base) continue;
                for (auto& t : game.toppings) {
                    auto* topping = t.get();
                    // Food ids add up, so a topping fits only if it completes the dish: a plate
                    // with 100 and a topping of 20 match an order for 120.
                    if (topping && plate->activeFood->FoodId() + topping->foodId == product->FoodId()) {
                        PlaceHand(game, topping);
                        return true;
                    }
                }
            }
            // The remaining steps all begin a new dish, which needs a free plate to go on.
            if (!emptyPlate) continue;
            auto machineIn = [&](MS state) -> Machine* {
                for (auto& m : game.machines)
                    if (m && m->state == state && m->foodId == base) return m.get();
                return nullptr;
            };
            // Taking a cooked base comes first, then putting a raw one on an idle machine, and
            // last the machine where the base has burned.
            if (auto* ready = machineIn(MS::Completed)) {
                PlaceHand(game, ready);
                return true;
            }
            if (machineIn(MS::Standby)) {
                for (auto& h : game.lstHolder)
                    if (h && h->id == base && h->gameObject()->activeSelf()) {
                        PlaceHand(game, h.get());
                        return true;
                    }
            }
            if (auto* burned = machineIn(MS::Burned)) {
                PlaceHand(game, burned);
                return true;
            }
        }
    }
    return false;
}

// Counts idle time only in state ONSHOW, which a tap sets, and only while canShowHand is true.
// After each 5 s it searches again, so the hand can follow a changed kitchen.
void LevelDisplay::UpdateHintHand(GameController& game) {
    if (game.isTut) return;
    if (game.currentState == GameController::HandState::ONSHOW) {
        if (game.canShowHand) {
            game.timeShowHand += engine::Time::deltaTime();
            if (game.timeShowHand >= kHintWait) {
                game.timeShowHand = 0;
                game.CanEnableInstructionHand();
            }
        } else {
            game.timeShowHand = 0;
        }
    }
    // Handled after the timer, so a tap in the same frame as a search still hides the hand. A tap
    // at 4.9 s starts the full wait again.
    if (engine::Input::GetMouseButtonDown(0)) {
        game.currentState = GameController::HandState::ONSHOW;
        game.timeShowHand = 0;
        if (auto* hand = game.hand.get()) hand->SetActive(false);
    }
}

void LevelDisplay::FindSceneObjects(GameController& game) {
    game.plates = FindSorted<ServePlateController>();
    game.toppings = FindSorted<ToppingIngredient>();
    game.machines = FindSorted<Machine>();
    game.lstHolder = FindSorted<IngredientHolder>();
}

void LevelDisplay::CheckAndShowEffectUpgrade(GameController& game) {
    auto* dc = DataController::Instance.get();
    if (!dc || dc->DataUpgrade().listUpgrade.empty()) return;
    // A copy, so the marks work from a list of their own, apart from the data that ResetData
    // clears below.
    const std::vector<int> list = dc->DataUpgrade().listUpgrade;
    if (!game.isTut && !dc->IsFirstLevelRes()) {
        SetEffecLsfHolderUpgrade(game, list);
        SetEffecTopingUpgrade(game, list);
        SetEffecMachineUpgrade(game, list);
        SetEffectPlatesUpgrade(game, list);
    }
    // Also runs when the marks were skipped for a tutorial or first level, so those upgrades are
    // not shown later.
    dc->DataUpgrade().ResetData();
}

// Every holder with a listed id gets its own mark, unlike machines and plates, where one mark
// stands for a whole group.
void LevelDisplay::SetEffecLsfHolderUpgrade(GameController& game, const std::vector<int>& list) {
    for (auto& h : game.lstHolder)
        if (h)
            for (int id : list)
                if (id == h->id) AddMark(h->gameObject(), false);
}

void LevelDisplay::SetEffecTopingUpgrade(GameController& game, const std::vector<int>& list) {
    for (auto& t : game.toppings)
        if (t)
            for (int id : list)
                if (id == t->foodId) AddMark(t->gameObject(), false);
}

namespace {

// Groups in order of first appearance; each group keeps its last member.
template <class T>
struct LastOfGroup {
    // Needed beside the map, which sorts by key: members with keys 7, 3, 7 give the order 7, 3,
    // and the entry for 7 is the third member.
    std::vector<int> order;
    std::map<int, T*> last;
    void Add(int key, T* member) {
        if (!last.count(key)) order.push_back(key);
        last[key] = member;
    }
};

bool Listed(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

// Several machines can share an id, so only the last one in sibling order is marked, with the mark
// set on the machine's own position.
void LevelDisplay::SetEffecMachineUpgrade(GameController& game, const std::vector<int>& list) {
    LastOfGroup<Machine> groups;
    for (auto& m : game.machines)
        if (m && Listed(list, m->id)) groups.Add(m->id, m.get());
    for (int id : groups.order) {
        AddMark(groups.last[id]->gameObject(), true);
        engine::Log::Info("Effect created for last Machine in Type {0} - ID: {0}", id);
    }
}

void LevelDisplay::SetEffectPlatesUpgrade(GameController& game, const std::vector<int>& list) {
    LastOfGroup<ServePlateController> groups;
    for (auto& p : game.plates) {
        if (!p) continue;
        // A plate can match by its food or by its own id, but the group key is idFood both times.
        // A plate that matches twice therefore still gets one mark, and so do different plates for
        // the same food.
        if (Listed(list, p->idFood)) groups.Add(p->idFood, p.get());
        if (Listed(list, p->id)) groups.Add(p->idFood, p.get());
    }
    for (int key : groups.order) {
        auto* plate = groups.last[key];
        AddMark(plate->gameObject(), false);
        engine::Log::Info("Effect created for last Plate - ID: {0}, IDFood: {1}", plate->id, plate->idFood);
    }
}

}  // namespace jambry
