#include "tests/support/kitchen/AutoPlayer.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TapArea.h"
#include "engine/World.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/FoodFactory.h"
#include "kitchen/GameController.h"
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"
#include "kitchen/panels/FreeItemPanel.h"
#include "kitchen/panels/UseItemPanel.h"
#include "kitchen/tutorials/FoodTossTutorialPanel.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "kitchen/tutorials/TutorialOverlay.h"
#include "engine/ui/Button.h"
#include "kitchen/Product.h"
#include "kitchen/SeatController.h"
#include "stations/AutoCycleMachine.h"
#include "stations/BatchMachine.h"
#include "stations/BunMachine.h"
#include "stations/BurgerBunHolder.h"
#include "stations/AsparagusIngredientPlate.h"
#include "stations/PizzaMachine.h"
#include "stations/PizzaPlate.h"
#include "stations/WineMachine.h"
#include "stations/YakitoriServePlateController.h"
#include "stations/BurnTimerMachine.h"
#include "stations/IngredientHolder.h"
#include "stations/MultiWaterMachine.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"
#include "stations/WaterMachine.h"

#include <algorithm>
#include <set>

namespace testsupport {
namespace {

using namespace jambry;

// The ingredients of a dish of the restaurant (empty when the dish pool does not know it).
std::vector<int> Ingredients(const FoodFactory* foods, int dishId) {
    if (foods)
        for (const auto& t : foods->foodTemplates)
            if (t.foodBase.foodId == dishId) return t.foodBase.ingredientIds;
    return {};
}

bool Contains(const std::vector<int>& set, int x) { return std::find(set.begin(), set.end(), x) != set.end(); }
// a is a part of b (every ingredient of a is in b).
bool PartOf(const std::vector<int>& a, const std::vector<int>& b) {
    return std::all_of(a.begin(), a.end(), [&](int x) { return Contains(b, x); });
}

bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

int DishOn(const ServePlateController* p) {
    auto* f = p->activeFood.get();
    return f && f->gameObject()->activeInHierarchy() ? f->FoodId() : 0;
}

// The skewers on a skewer plate.
std::vector<int> SkewersOn(const YakitoriServePlateController* p) {
    std::vector<int> out;
    for (const auto& slot : p->YakiFoods)
        if (auto* f = slot.get(); f && f->gameObject()->activeInHierarchy()) out.push_back(f->FoodId());
    return out;
}

// The glasses a wine dispenser holds.
std::vector<int> GlassesOf(const WineMachine* w) {
    std::vector<int> out;
    for (const auto& slot : w->foods)
        if (auto* f = slot.get(); f && f->gameObject()->activeInHierarchy()) out.push_back(f->FoodId());
    return out;
}

// What a merge of ingredient x into the first accepting plate of the list would make, and where.
struct MergeTarget {
    const ServePlateController* plate = nullptr;
    int result = -1;
};
MergeTarget FirstMerge(const FoodFactory* foods, const std::vector<engine::Ref<ServePlateController>>& plates, int x) {
    for (const auto& ref : plates) {
        auto* p = ref.get();
        if (!Active(p) || !DishOn(p)) continue;
        auto ids = p->activeFood->IngredientIds();
        ids.push_back(x);
        const int merged = foods ? foods->GetMergeFoodId(ids) : -1;
        if (merged > 0) return {p, merged};
    }
    return {};
}

}  // namespace

std::vector<int> AutoPlayer::WantedDishes() {
    std::vector<int> wanted;
    for (auto* seat : engine::FindObjectsOfType<SeatController>()) {
        auto* board = seat->orderBoard.get();
        if (!board || !board->activeInHierarchy()) continue;
        for (const auto& slot : seat->productsPos) {
            if (!slot) continue;
            for (auto* icon : slot->GetComponentsInChildren<Product>())
                // An icon that is shrinking away has just been served.
                if (icon->transform().localScale.x > 0.9f * icon->originScale.x) wanted.push_back(icon->FoodId());
        }
    }
    return wanted;
}

bool AutoPlayer::Tap(const engine::GameObject* obj) {
    if (!obj) return false;
    ++taps_;
    if (engine::Input::Tap(obj->Path())) return true;
    ++failedTaps_;
    return false;
}

void AutoPlayer::Step() {
    ++frame_;
    if (frame_ % std::max(1, options_.framesPerTap) != 0) return;
    if (!secondTap_.empty()) {
        std::string path = std::move(secondTap_);
        secondTap_.clear();
        ++taps_;
        if (!engine::Input::Tap(path)) ++failedTaps_;
        return;
    }
    if (FollowTutorial()) return;
    if (AnswerOffer()) return;
    Decide();
}

bool AutoPlayer::FollowTutorial() {
    for (auto* overlay : engine::FindObjectsOfType<jambry::TutorialOverlay>()) {
        if (!overlay->showing()) continue;  // closing, or waiting for its turn
        auto* shade = overlay->gameObject()->Find("Shade");
        if (!shade) continue;
        if (dynamic_cast<jambry::FoodTossTutorialPanel*>(overlay)) secondTap_ = shade->Path();
        Tap(shade);
        return true;
    }
    for (auto* tutorial : engine::FindObjectsOfType<jambry::ScriptedTutorial>()) {
        if (!tutorial->running()) continue;
        auto* shown = tutorial->shown();
        if (shown && shown->activeInHierarchy()) Tap(shown->Find("TutorialTap"));
        return true;
    }
    return false;
}

bool AutoPlayer::Press(const std::string& path) { return engine::Input::Tap(path); }

bool AutoPlayer::AnswerOffer() {
    using jambry::BuyOrWatchAdsItemPanel;
    using jambry::FreeItemPanel;
    using jambry::UseItemPanel;
    auto note = [this](engine::Component* popup, int item) {
        if (popup == lastOffer_.get()) return;
        lastOffer_ = engine::Ref<engine::Component>(popup);
        offers_.push_back(item);
    };
    if (auto* free = engine::FindObjectOfType<FreeItemPanel>()) {
        if (free->isTouch) return false;
        note(free, free->itemId);
        auto* tut = free->tutPanel.get();
        const bool explained = tut && tut->activeSelf();
        return Tap(free->gameObject()->Find(explained ? "TutPanel/Bubble/OkBtn" : "Frame/ClaimBtn"));
    }
    if (auto* offer = engine::FindObjectOfType<BuyOrWatchAdsItemPanel>()) {
        if (offer->hiding()) return false;
        note(offer, offer->itemId);
        auto* root = offer->gameObject();
        switch (options_.offers) {
            case OfferAnswer::Rubies:
                if (auto* use = offer->useItemBtn.get(); use && use->activeSelf()) return Tap(use);
                return Tap(offer->buyItemBtn.get());
            case OfferAnswer::Video: {
                auto* video = offer->videoRewardBtn.get();
                auto* button = video ? video->GetComponent<engine::Button>() : nullptr;
                if (button && button->interactable) return Tap(video);
                return false;  // waiting for the video to end
            }
            case OfferAnswer::Decline:
                return Tap(root->Find("Frame/CloseBtn"));
        }
    }
    if (auto* use = engine::FindObjectOfType<UseItemPanel>()) {
        if (use->hiding() || use->isTouch) return false;
        note(use, use->itemId);
        return Tap(use->gameObject()->Find(options_.offers == OfferAnswer::Decline ? "Frame/CloseBtn" : "Frame/UseBtn"));
    }
    return false;
}

bool AutoPlayer::Decide() {
    auto* game = engine::FindObjectOfType<GameController>();
    if (!game || !game->isPlaying) return false;
    auto* foods = FoodFactory::Instance();
    const int condition = game->levelData.ConditionType();
    const bool mayToss = options_.mayToss && condition != 2;
    const bool careful = options_.careful && condition == 2;

    std::vector<ServePlateController*> plates;
    for (auto* p : engine::FindObjectsOfType<ServePlateController>()) plates.push_back(p);
    std::vector<Machine*> machines = engine::FindObjectsOfType<Machine>();

    // Demand: the dishes on the boards, less the ones that are ready on a plate.
    const std::vector<int> wanted = WantedDishes();
    std::vector<int> open = wanted;
    auto take = [&](int dish) {
        auto it = std::find(open.begin(), open.end(), dish);
        if (it == open.end()) return false;
        open.erase(it);
        return true;
    };

    // 1. A burned dish goes into the bin (a double tap).
    for (auto* m : machines)
        if (m->state == MachineStates::Burned && Active(m) && m->GetComponent<engine::TapArea>()) {
            if (Tap(m->gameObject())) secondTap_ = m->gameObject()->Path();
            return true;
        }

    // A cook who never serves only keeps the stations busy.
    if (!options_.serve) {
        for (auto* h : engine::FindObjectsOfType<IngredientHolder>())
            for (const auto& ref : h->machines)
                if (auto* m = ref.get(); h->isIngredientUnlocked && Active(m) && m->state == MachineStates::Standby)
                    return Tap(h->gameObject());
        return false;
    }

    // 2. Serve a wanted dish from a plate, a skewer plate or a wine dispenser's glasses; a baked pizza
    //    from its oven, and a wanted pizza from its plate into a free oven (a tap on a pizza plate
    //    whose oven is busy would soon throw the pizza away).
    for (auto* m : machines)
        if (auto* oven = dynamic_cast<PizzaMachine*>(m); oven && Active(oven) && oven->state == MachineStates::Completed &&
                                                          Contains(open, oven->activeFoodId))
            return Tap(oven->gameObject());
    for (auto* p : plates) {
        const int dish = DishOn(p);
        if (!dish || !Contains(open, dish)) continue;
        if (auto* pizza = dynamic_cast<PizzaPlate*>(p)) {
            auto* oven = pizza->pizzaMachine.get();
            if (!oven || oven->state != MachineStates::Standby) continue;
        }
        return Tap(p->gameObject());
    }
    for (auto* p : engine::FindObjectsOfType<YakitoriServePlateController>()) {
        auto skewers = SkewersOn(p);
        // The plate serves its first skewer that somebody wants and only taps the ones before it.
        if (!skewers.empty() && Contains(open, skewers.front())) return Tap(p->gameObject());
    }
    for (auto* w : engine::FindObjectsOfType<WineMachine>()) {
        auto glasses = GlassesOf(w);
        if (Active(w) && !glasses.empty() && Contains(open, glasses.front())) return Tap(w->gameObject());
    }

    // 3. A ready drink somebody wants.
    for (auto* g : engine::FindObjectsOfType<MultiWaterMachine>()) {
        bool ready = false;
        for (int i = 0; i < std::min<int>(g->machineLevel, static_cast<int>(g->machines.size())); ++i)
            if (auto* m = g->machines[static_cast<size_t>(i)].get();
                Active(m) && m->state == MachineStates::Completed && Contains(open, m->foodId))
                ready = true;
        if (!ready) continue;
        for (const auto& c : g->machineColliders)
            if (c && c->activeInHierarchy()) return Tap(c.get());
    }

    // What the plates hold counts against the demand; a plate dish that is part of an open dish is
    // on its way there.
    std::vector<int> partial;  // dishes on plates that are steps towards an open dish
    std::vector<const ServePlateController*> stuck;
    for (auto* p : engine::FindObjectsOfType<YakitoriServePlateController>())
        for (int skewer : SkewersOn(p)) take(skewer);
    for (auto* w : engine::FindObjectsOfType<WineMachine>())
        for (int glass : GlassesOf(w)) take(glass);
    for (auto* m : machines)
        if (auto* oven = dynamic_cast<PizzaMachine*>(m); oven && oven->activeFoodId && oven->state != MachineStates::Standby)
            take(oven->activeFoodId);
    // Plates a station fills by itself or by the batch: their dishes are never stuck, the station
    // would only make the same again.
    std::set<const ServePlateController*> refilled;
    for (auto* m : machines) {
        if (auto* a = dynamic_cast<AutoCycleMachine*>(m))
            for (const auto& ref : a->plates) refilled.insert(ref.get());
        if (auto* b = dynamic_cast<BatchMachine*>(m))
            for (const auto& ref : b->plates) refilled.insert(ref.get());
    }
    for (auto* p : plates) {
        const int dish = DishOn(p);
        if (!dish) continue;
        if (take(dish)) continue;
        const auto have = Ingredients(foods, dish);
        auto need = std::find_if(open.begin(), open.end(), [&](int w) { return PartOf(have, Ingredients(foods, w)); });
        if (need != open.end()) {
            partial.push_back(dish);
            open.erase(need);
        } else if (!refilled.count(p)) {
            stuck.push_back(p);
        }
    }
    // Open dishes still to be started, and the steps the partial ones still lack.
    auto helps = [&](int result) {
        const auto r = Ingredients(foods, result);
        for (int w : wanted)
            if (PartOf(r, Ingredients(foods, w))) return true;
        return false;
    };

    // 4. A ready station whose dish has somewhere useful to go.
    for (auto* m : machines) {
        if (!Active(m) || m->state != MachineStates::Completed) continue;
        auto* b = dynamic_cast<BurnTimerMachine*>(m);
        if (!b || !m->GetComponent<engine::TapArea>()) continue;
        if (b->traits().handOver == BurnTimerTraits::HandOver::MergePlate) {
            auto target = FirstMerge(foods, b->plates, m->foodId);
            if (target.plate && helps(target.result)) return Tap(m->gameObject());
        } else if (b->traits().handOver == BurnTimerTraits::HandOver::StorePlate) {
            for (const auto& ref : b->plates)
                if (auto* p = ref.get(); Active(p) && !DishOn(p)) return Tap(m->gameObject());
        }
    }

    // 5. A topping that turns the first dish it lands on into (a step towards) a wanted dish.
    for (auto* t : engine::FindObjectsOfType<ToppingIngredient>()) {
        if (!t->isIngredientUnlocked) continue;
        auto target = FirstMerge(foods, t->plates, t->foodId);
        if (!target.plate || !helps(target.result)) continue;
        // Never spoil a dish that is already wanted as it is.
        if (Contains(wanted, DishOn(target.plate)) && !Contains(open, target.result)) continue;
        return Tap(t->gameObject());
    }

    //    A plate of asparagus pieces tops the first dish it lands on in the same way.
    for (auto* a : engine::FindObjectsOfType<AsparagusIngredientPlate>()) {
        if (!Active(a) || std::none_of(a->asparagus.begin(), a->asparagus.end(), [](const auto& s) { return s.get(); }))
            continue;
        auto target = FirstMerge(foods, a->plates, a->id);
        if (!target.plate || !helps(target.result)) continue;
        if (Contains(wanted, DishOn(target.plate)) && !Contains(open, target.result)) continue;
        return Tap(a->gameObject());
    }

    // 6. Start what the open dishes still need: for each open dish, its base (an ingredient that a
    //    plate station or a bun tray makes) or a merged ingredient (made by a merge station).
    auto inFlight = [&](int ingredient) {
        int n = 0;
        for (auto* m : machines)
            if (Active(m) && m->foodId == ingredient && !dynamic_cast<PizzaMachine*>(m) &&
                (m->state == MachineStates::Working || m->state == MachineStates::Completed))
                ++n;
        return n;
    };
    // Whether the dish of station m has a plate to go to once done, counting the dishes of the
    // same kind already cooking: a free plate, or (for a station that merges its dish onto a
    // plate) a plate holding what the dish merges with.
    auto RoomFor = [&](Machine* m) {
        auto* b = dynamic_cast<BurnTimerMachine*>(m);
        if (!b) return true;
        int room = 0;
        for (const auto& ref : b->plates) {
            auto* p = ref.get();
            if (!p || !Active(p)) continue;
            const int dish = DishOn(p);
            if (b->traits().handOver == BurnTimerTraits::HandOver::MergePlate
                    ? dish && FirstMerge(foods, {ref}, m->foodId).plate
                    : !dish)
                ++room;
        }
        return room > inFlight(m->foodId);
    };
    std::map<int, int> needed;  // ingredient -> count
    for (int w : open)
        for (int x : Ingredients(foods, w)) ++needed[x];
    for (int dish : partial)
        for (int w : wanted)
            if (PartOf(Ingredients(foods, dish), Ingredients(foods, w)))
                for (int x : Ingredients(foods, w))
                    if (!Contains(Ingredients(foods, dish), x)) {
                        ++needed[x];
                        break;
                    }
    for (auto& [ingredient, count] : needed) {
        if (inFlight(ingredient) >= count) continue;
        // A bun tray puts its bun on a free plate at once (a bun holder does it by itself).
        for (auto* m : machines)
            if (auto* bun = dynamic_cast<BunMachine*>(m); bun && !dynamic_cast<BurgerBunHolder*>(m) && Active(bun) &&
                                                         bun->isIngredientUnlocked && bun->foodId == ingredient)
                for (const auto& ref : bun->plates)
                    if (auto* p = ref.get(); Active(p) && !DishOn(p)) return Tap(bun->gameObject());
        // A station started by a tap on it: the fryer, the ice-cream machine, the curry pot.
        for (auto* m : machines)
            if (auto* b = dynamic_cast<BatchMachine*>(m); b && Active(b) && b->traits().startedByTap &&
                                                         b->isMachineUnlock && b->foodId == ingredient &&
                                                         b->state == MachineStates::Standby && b->HasEmptyPlate())
                return Tap(b->gameObject());
        for (auto* h : engine::FindObjectsOfType<IngredientHolder>()) {
            if (!h->isIngredientUnlocked) continue;
            for (const auto& ref : h->machines)
                if (auto* m = ref.get(); Active(m) && m->foodId == ingredient && m->state == MachineStates::Standby) {
                    // A plate station needs a free plate by the time it is done.
                    if (careful && !RoomFor(m)) continue;
                    return Tap(h->gameObject());
                }
        }
    }

    // 7. Clear a plate whose dish nobody can want, when the level allows it (a double tap).
    if (mayToss && open.size() > 0)
        for (auto* p : stuck) {
            if (Tap(p->gameObject())) secondTap_ = p->gameObject()->Path();
            return true;
        }
    return false;
}

bool AutoPlayer::PlayLevel(engine::World& world, double maxSeconds) {
    const long long frames = static_cast<long long>(maxSeconds * 60);
    engine::Ref<GameController> found;
    for (long long i = 0; i < frames; ++i) {
        Step();
        world.Advance(1);
        if (!found) found = engine::FindObjectOfType<GameController>();
        auto* game = found.get();
        // The end sequence has run once the time scale is back and the loop has ended.
        if (game && game->isEndGame && !game->isPlaying && world.time().timeScale == 1 && i > 0) {
            world.AdvanceSeconds(1.0);
            return true;
        }
    }
    return false;
}

}  // namespace testsupport
