/*
 * Runs one customer's visit as a chain of awaited routines, while calls from outside change the
 * state those routines poll. Init stores the visit's data and starts Act, which awaits TakeASeat,
 * Waiting and Leave in turn. ServeFood takes a dish off foodOrders and tops up remainTime; Waiting
 * reads both once a frame and ends when either runs out. activeProducts holds the order icons and
 * is matched to foodOrders by food id. Leave frees the seat, reports the outcome and hands the
 * customer to the factory's pool, from which Init can start another visit, so state of one visit
 * must not leak into the next.
 */
#include "kitchen/CustomerController.h"

#include "core/AchivementController.h"
#include "core/DataController.h"
#include "engine/Log.h"
#include "core/ItemType.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "kitchen/ComboBarController.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/FoodAnimatorController.h"
#include "kitchen/GameController.h"
#include "kitchen/GoalsTarget.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/boosters/IceCreamItem.h"
#include "kitchen/PropFactory.h"
#include "kitchen/ProductFactory.h"
#include "kitchen/TemplateCopy.h"
#include "stations/LevelPlayServices.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace jambry {

namespace {

// Without a message bus the message is dropped silently, so callers need no check of their own.
void Send(CookingMessageType type, std::vector<MessageValue> data) {
    if (auto* bus = MessageManager::instance()) bus->SendMessage(Message(type, std::move(data)));
}
void Send(CookingMessageType type) {
    if (auto* bus = MessageManager::instance()) bus->SendMessage(Message(type));
}
void SetShown(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
bool Shown(const engine::Ref<engine::GameObject>& obj) {
    auto* o = obj.get();
    return o && o->activeSelf();
}
// Yields the origin when the object is gone, so a caller gets a usable position but can't tell it
// from a real one at zero.
engine::Vec3 PositionOf(const engine::Ref<engine::GameObject>& obj) {
    auto* o = obj.get();
    return o ? o->transform().position() : engine::Vec3{};
}
bool DoubleCoinActive() {
    auto* store = LevelDataController::instance.get();
    return store && store->CheckItemActive(ItemId(ItemType::Double_Coin));
}

}  // namespace

CustomerController* CustomerController::Spawn(const engine::Template& customerTemplate, engine::GameObject* spawnPos,
                                              engine::GameObject* exitPos, engine::GameObject* target,
                                              const std::vector<int>& foods, bool isPuddingActive, bool isEvent) {
    auto* customer = TemplateCopy::Make<CustomerController>(customerTemplate, nullptr, "a customer");
    if (!customer) return nullptr;
    customer->Init(spawnPos, exitPos, target, foods, isPuddingActive, isEvent);
    return customer;
}

// Copies the seat's board, icons and product slots into the customer, so the rest of the visit
// works on them directly. With no SeatController on the target the references of the former seat
// stay in place.
void CustomerController::TakeSeat(engine::GameObject* target) {
    animationController = GetComponent<CustomerAnimationController>();
    currentSeat = target ? target->GetComponent<SeatController>() : nullptr;
    if (auto* seat = currentSeat.get()) {
        productsPos = seat->productsPos;
        orderBoard = seat->orderBoard;
        heartIcon = seat->heartIcon;
        tickIcon = seat->tickIcon;
    }
}

// The order matters: OnPuddingActive places its effect at the customer's position and fills
// remainTime from waitTime, so both must be set before it. Act starts last because it reads the
// seat, the speed and the orders prepared here.
void CustomerController::Init(engine::GameObject* spawnPos, engine::GameObject* exitPos, engine::GameObject* target,
                              const std::vector<int>& foods, bool isPuddingActive, bool isEvent_) {
    seatTarget = target;
    exitTarget = exitPos;
    if (spawnPos) transform().SetPosition(spawnPos->transform().position());
    waitTimePercent = 1;
    gameObject()->SetActive(true);
    waitTime = static_cast<float>(CurrentLevel::CustomerWaitTime());
    speed = CurrentLevel::CustomerSpeed();
    foodOrders = foods;
    activeProducts.clear();
    TakeSeat(target);
    isUnderPuddingEffect = isPuddingActive;
    if (isPuddingActive) OnPuddingActive();
    isEvent = isEvent_;
    canUseIceCream = true;  // every visit, also of a customer taken from the pool
    StartRoutine(Act());
}

// A customer with isTut set starts its own visit here instead of waiting for a call to Init. The
// three lookups are a cache; Game and Combo repeat theirs when the reference is empty.
void CustomerController::Start() {
    if (isTut) StartRoutine(TutorialArrival());
    canUseIceCream = true;
    comboBar = engine::FindObjectOfType<ComboBarController>();
    iceCreamItem = engine::FindObjectOfType<IceCreamItem>();
    gameController = engine::FindObjectOfType<GameController>();
}

// Does the work of Init for a tutorial customer, with fixed speed and patience and with the seat
// and orders it already holds.
engine::Routine CustomerController::TutorialArrival() {
    gameObject()->SetActive(true);
    const LevelData& level = CurrentLevel::Get();
    if (level.chapter == 1 && level.id == 2 && CurrentLevel::State() == 0 && !foodOrders.empty()) foodOrders[0] = 1105;
    speed = 2.75f;
    waitTime = 30;
    activeProducts.clear();
    TakeSeat(seatTarget.get());
    isUnderPuddingEffect = false;
    StartRoutine(Act());
    // CustomerFactory::Start clears activeCustomers and refills freeSeats. Registering one frame
    // later keeps this entry from being wiped when both objects start in the same frame.
    co_await engine::NextFrame();
    if (auto* factory = CustomerFactory::Instance()) {
        factory->activeCustomers.emplace_back(this);
        // The customer took its seat without the spawn loop, so the seat must come off the free
        // list or the loop could give it to somebody else.
        std::erase_if(factory->freeSeats, [this](const engine::Ref<engine::GameObject>& s) { return s == seatTarget; });
    }
}

GameController* CustomerController::Game() {
    if (!gameController) gameController = engine::FindObjectOfType<GameController>();
    return gameController.get();
}

ComboBarController* CustomerController::Combo() {
    if (!comboBar) comboBar = engine::FindObjectOfType<ComboBarController>();
    return comboBar.get();
}

// Ids below SANTA_SKIN_ID count as unlocked without asking the data controller; from that id up a
// missing controller means locked.
bool CustomerController::HasUnlock() const {
    if (customerId < SANTA_SKIN_ID) return true;
    auto* dc = DataController::Instance.get();
    return dc && dc->HasUnlockCustomerSkin(customerId);
}

// The isWaiting test keeps dishes away from a customer who is still walking in or already leaving,
// although foodOrders is filled during both.
bool CustomerController::CheckFood(int foodId) const {
    return isWaiting && std::find(foodOrders.begin(), foodOrders.end(), foodId) != foodOrders.end();
}

// Spreads the icons evenly over five slots: one order uses slot 2, two use 1 and 3, three use 0, 2
// and 4. For other totals, or a seat with too few slots, the result is nullptr and callers must
// cope with it.
engine::GameObject* CustomerController::GetProductPos(int index, int total) const {
    int slot = -1;
    if (total == 1) slot = 2;
    else if (total == 2) slot = 2 * index + 1;
    else if (total == 3) slot = 2 * index;
    if (slot < 0 || slot >= static_cast<int>(productsPos.size())) return nullptr;
    return productsPos[static_cast<size_t>(slot)].get();
}

Product* CustomerController::GetFirstProductOrder() const {
    for (auto& p : activeProducts)
        if (p) return p.get();
    return nullptr;
}

engine::Routine CustomerController::Act() {
    co_await TakeASeat();
    co_await Waiting();
    co_await Leave();
}

// The target is read again each frame, so the walk simply ends if the object is destroyed on the
// way.
engine::Routine CustomerController::MoveToTarget(bool toExit) {
    while (auto* t = (toExit ? exitTarget : seatTarget).get()) {
        engine::Vec3 to = t->transform().position();
        engine::Vec3 from = transform().position();
        engine::Vec3 d = to - from;
        float step = speed * engine::Time::deltaTime();
        float len = d.Length();
        // Moves by step along the straight line and lands exactly on the target when it is within
        // one step. With speed 2 and a frame of 0.02 s the step is 0.04, so at distance 4 the
        // customer covers 1% of the remaining vector. The zero test avoids dividing by a zero
        // length.
        transform().SetPosition(len <= step || len == 0 ? to : from + d * (step / len));
        engine::Vec3 left = to - transform().position();
        // Arrival is judged on x alone: a squared distance of 0.01 means within 0.1 units,
        // whatever is left in y.
        if (left.x * left.x <= 0.01f) break;
        co_await engine::NextFrame();
    }
}

// Both flags are cleared before the first pause, so a reused customer can't be served on its way
// in and StopCustomer works on it again.
engine::Routine CustomerController::TakeASeat() {
    isLeaving = false;
    isWaiting = false;
    co_await engine::NextFrame();
    if (auto* anim = animationController.get()) {
        anim->SetSkeletonState(PositionOf(exitTarget).x < 0);
        anim->PlayAnimation("move", true);
    }
    co_await MoveToTarget(false);

    SetShown(tickIcon, false);
    SetShown(orderBoard, true);
    if (auto* seat = currentSeat.get()) seat->UpdateWaitBar(1);
    SetShown(heartIcon, true);
    if (CurrentLevel::Get().ObjectiveType() == 2)
        Send(CookingMessageType::HeartGoal, {PositionOf(heartIcon)});
    else
        SetShown(heartIcon, false);
    if (auto* anim = animationController.get()) {
        anim->PlayAnimation("idle", true);
        anim->PlayAppearAudioClip();
    }
    if (auto* seat = currentSeat.get()) seat->Play("Appear");
    co_await engine::WaitForSeconds(0.3f);

    // waitTimePercent shortens the starting patience of tutorial customers only. With waitTime 30
    // and a percent of 0.5 the bar starts half full, because Waiting still divides by the whole
    // waitTime.
    remainTime = waitTime * (isTut ? waitTimePercent : 1.0f);
    isWaiting = true;
    auto* products = ProductFactory::Instance();
    const int n = static_cast<int>(foodOrders.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* slot = GetProductPos(i, n);
        int id = foodOrders[static_cast<size_t>(i)];
        Product* icon = products ? products->SpawnProductById(id, slot ? slot->transform().position() : transform().position(), slot)
                                 : nullptr;
        // A product that can't be built leaves its id in foodOrders without an icon. The dish can
        // still be served: ServeFood then skips the icon animation and goes straight to
        // AfterServe.
        if (!icon) continue;
        if (auto* a = icon->GetComponent<FoodAnimatorController>()) a->Play("FoodAppear");
        Send(CookingMessageType::OnFoodOrder, {id, icon->transform().position()});
        activeProducts.emplace_back(icon);
    }
}

void CustomerController::GiveHeart() {
    auto* game = Game();
    if (CurrentLevel::Get().ObjectiveType() == 2) {
        SetShown(heartIcon, false);
        if (game) game->OnCustomerGiveHeart();
        if (auto* props = PropFactory::Instance()) {
            // The callback runs later, so it holds a Ref and checks it again rather than keeping a
            // raw pointer to a controller that may be destroyed by then.
            engine::Ref<GameController> gc(game);
            props->SpawnHeart(1, PositionOf(heartIcon), game ? game->objectiveIcon.get() : nullptr, [gc] {
                if (auto* g = gc.get()) g->ScaleObjecttiveIcon();
            });
        }
    } else if (game) {
        game->OnCustomerGiveHeart();
    }
}

// Leaves the loop when patience or orders run out. The heart is earned only with more than half
// the patience left: with waitTime 15, finishing at 8 gives it and finishing at 7 does not.
engine::Routine CustomerController::Waiting() {
    const LevelData& level = CurrentLevel::Get();
    // In the first five levels of chapter 1 at state 0 remainTime is held at 0.1 or more, so there
    // this loop ends only through an empty order.
    const bool canLeave = !(level.chapter == 1 && level.id >= 1 && level.id <= 5 && CurrentLevel::State() == 0);
    const int objective = level.ObjectiveType();
    while (true) {
        if (remainTime <= 0 || foodOrders.empty()) {
            if (remainTime / waitTime > 0.5f) GiveHeart();
            co_return;
        }
        // Patience holds under the pudding and while the goals card covers the kitchen.
        if (!isUnderPuddingEffect && !GoalsTarget::Showing()) remainTime -= engine::Time::deltaTime();
        if (!canLeave) remainTime = std::max(remainTime, 0.1f);
        float f = remainTime / waitTime;
        if (auto* seat = currentSeat.get()) seat->UpdateWaitBar(f);
        if (auto* anim = animationController.get()) anim->UpdateWaitingAnimation(f);
        if (f < 0.5f) {
            if (Shown(heartIcon)) SetShown(heartIcon, false);
            // The flag makes the offer happen once, not on each frame below half patience.
            // OnIceCreamActive sets it again, so a later drop below half can bring a second offer.
            if (canUseIceCream) {
                canUseIceCream = false;
                if (auto* iceCream = iceCreamItem.get()) iceCream->CanUseIceCreamToCustomer(*this);
            }
        } else if (!Shown(heartIcon) && objective == 2) {
            SetShown(heartIcon, true);
        }
        co_await engine::NextFrame();
    }
}

// isLeaving goes up first, since StopCustomer relies on it to avoid starting this routine twice.
// The seat is released at once, before the farewell pauses and the walk out.
engine::Routine CustomerController::Leave() {
    isWaiting = false;
    isLeaving = true;
    auto* factory = CustomerFactory::Instance();
    if (factory) factory->ReleaseSeat(seatTarget.get(), this);
    // Saved before the pauses because it also picks the walking animation further down.
    const bool happy = foodOrders.empty();
    if (happy) {
        if (auto* anim = animationController.get()) anim->PlayHappyAudioClip();
        Send(CookingMessageType::OnOrderCompleted);
        co_await engine::WaitForSeconds(0.5f);
        SetShown(tickIcon, true);
        co_await engine::WaitForSeconds(0.5f);
    } else if (auto* game = Game(); game && game->isPlaying && !game->isCheat) {
        if (CurrentLevel::Get().ConditionType() == 3 && factory)
            factory->SendMessageOnCondition3Violate(transform().position() + engine::Vec3{0, 2, 0});
        game->OnCustomerUnserved();
    }
    for (auto& p : activeProducts)
        if (auto* icon = p.get()) icon->Dispose();
    activeProducts.clear();
    // Runs for unhappy customers too, so it marks the end of a stay and not a completed order.
    if (auto* game = Game()) game->OnCustomerServed();
    if (auto* achievements = AchivementController::Instance.get())
        achievements->AddAchivementProgress(AchivementID::Achivement_15, 1);
    if (auto* seat = currentSeat.get()) seat->Play("Disappear");
    co_await engine::WaitForSeconds(1.0f);

    SetShown(orderBoard, false);
    if (auto* anim = animationController.get()) anim->PlayAnimation(happy ? "happy_out" : "move", true);
    co_await MoveToTarget(true);

    if (auto* game = Game()) game->OnCustomerLeave();
    gameObject()->SetActive(false);
    // Removes the pudding effect and its flag before the customer enters the pool, so the next
    // visit doesn't inherit them.
    OnPuddingDeactive();
    if (auto* f = CustomerFactory::Instance()) f->DisposeCustomer(this);
}

// Books the dish at once (orders, gold, icon list) and leaves the visible reward to FinishServe
// after the icon flight. One call removes one matching id, so an order of two equal dishes needs
// two servings.
void CustomerController::ServeFood(Food* food) {
    if (!food) return;
    const int foodId = food->FoodId();
    const engine::Vec3 dishPos = food->transform().position();
    Send(CookingMessageType::OnFoodServed);
    if (auto it = std::find(foodOrders.begin(), foodOrders.end(), foodId); it != foodOrders.end()) foodOrders.erase(it);
    int value = food->GetFoodValue(isEvent);
    // The doubled value is used both for the gold and for the flying coins, so 15 becomes 30 in
    // both places.
    if (DoubleCoinActive()) value *= 2;
    auto* game = Game();
    if (game) game->IncreaseGold(value, false);

    auto found = std::find_if(activeProducts.begin(), activeProducts.end(),
                              [foodId](const engine::Ref<Product>& p) { return p && p->FoodId() == foodId; });
    if (found == activeProducts.end()) {
        AfterServe(value);
        return;
    }
    // Copied out before the erase, which invalidates found. Once off the list, the icon is
    // disposed by its tween and no longer by Leave.
    engine::Ref<Product> served = *found;
    auto* combo = Combo();
    // Counts this dish as well: a combo of 2 before the serving is shown as 3.
    const int comboCount = (combo ? combo->Combo() : 0) + 1;
    activeProducts.erase(found);
    if (game) game->OnFoodServed(foodId);
    engine::GameObject* slot = served->gameObject()->parent();
    const engine::Vec3 slotPosition = slot ? slot->transform().position() : served->transform().position();
    auto* products = ProductFactory::Instance();
    engine::Ref<Product> collected =
        products ? products->SpawnProductById(foodId, dishPos + engine::Vec3{0, 0.2f, 0}, slot) : nullptr;
    const engine::Vec3 servedPos = served->transform().position();
    const float duration = (dishPos - servedPos).Length() < 1.5f ? 0.15f : 0.138f;
    // Builds the tween ids. Time and a random number are mixed in so that two servings of the same
    // food don't share an id.
    auto key = [&](const char* label) {
        return fmt::format("{}{}{}{}{}", label, foodId, engine::Time::time(), duration, engine::Random::Range(0, 1001));
    };
    const engine::Vec3 small{0.25f, 0.25f, 0.25f};
    engine::Tweens::Scale(served->gameObject(), small, duration)
        .SetEase(engine::Ease::InQuint)
        .SetId(key("ServedProduct"))
        .OnComplete([served] {
            if (auto* p = served.get()) p->Dispose();
        });
    if (auto* c = collected.get()) {
        c->transform().localScale = engine::Vec3::One();
        engine::Tweens::Move(c->gameObject(), servedPos, duration)
            .SetEase(engine::Ease::InQuad)
            .SetId(key("CollectedProduct"))
            .OnComplete([collected] {
                if (auto* p = collected.get()) p->Dispose();
            });
        engine::Tweens::Scale(c->gameObject(), small, duration)
            .SetEase(engine::Ease::InQuint)
            .SetId(key("CollectedProductScale"));
    }
    if (auto& onServe = LevelSeams::Get().onServeFood) onServe(foodId);
    StartRoutine(FinishServe(foodId, value, comboCount, slotPosition, duration));
}

// When this was the last dish, Waiting sees the empty order and Leave begins while this routine
// still runs. The flight of at most 0.15 s ends well within Leave's first pause of 0.5 s, so the
// reward appears before the customer walks off.
engine::Routine CustomerController::FinishServe(int foodId, int value, int combo, engine::Vec3 slotPosition,
                                                float duration) {
    co_await engine::WaitForSeconds(duration);
    if (auto* anim = animationController.get()) anim->PlayAnimation("happy", true);
    if (auto* bar = Combo()) {
        engine::Vec3 at = PositionOf(productsPos.empty() ? engine::Ref<engine::GameObject>() : productsPos[0]);
        bar->SpawnComboEffect(at + engine::Vec3{0, 0.2f, -0.1f}, combo);
    }
    if (CurrentLevel::Get().ObjectiveType() == 3) {
        if (auto* props = PropFactory::Instance()) {
            auto* game = Game();
            engine::Ref<GameController> gc(game);
            props->SpawnDish(foodId, slotPosition, game ? game->objectiveIcon.get() : nullptr, [gc] {
                if (auto* g = gc.get()) g->ScaleObjecttiveIcon();
            });
        }
    }
    AfterServe(value);
}

void CustomerController::AfterServe(int value) {
    // Each dish gives back a fifth of the full patience, capped at waitTime: with 15, a rest of 6
    // becomes 9 and a rest of 13 becomes 15. A finished order gets nothing back, since its
    // customer no longer waits.
    if (!foodOrders.empty()) remainTime = std::min(remainTime + 0.2f * waitTime, waitTime);
    const int n = static_cast<int>(activeProducts.size());
    // Reassigns the remaining icons to the slots for the new count, so three icons on 0, 2 and 4
    // become two on 1 and 3.
    for (int i = 0; i < n; ++i)
        if (auto* icon = activeProducts[static_cast<size_t>(i)].get()) icon->SetParent(GetProductPos(i, n));
    if (auto* props = PropFactory::Instance()) {
        auto* game = Game();
        engine::Ref<GameController> gc(game);
        engine::GameObject* target =
            CurrentLevel::Get().ObjectiveType() == 1 && game ? game->objectiveIcon.get() : nullptr;
        props->SpawnCoin(value, transform().position() + engine::Vec3{0, 1, -1}, target, [gc] {
            if (auto* g = gc.get()) g->ScaleObjecttiveIcon();
        });
    }
}

// Cuts the visit short from whatever step it is in. All routines are stopped first, otherwise Act
// would go on to its own Leave beside the new one.
void CustomerController::StopCustomer() {
    if (isLeaving) return;
    remainTime = 0;
    StopAllRoutines();
    StartRoutine(Leave());
}

// Also refills patience, so it gives a fresh start on top of the pause that Waiting applies. An
// earlier effect is destroyed first so that effects don't pile up.
void CustomerController::OnPuddingActive() {
    if (puddingEffectTemplate) {
        if (auto* old = puddingEffect.get()) engine::Destroy(old);
        puddingEffect = engine::Instantiate(puddingEffectTemplate, transform().position() + engine::Vec3{0, 2, 0},
                                            gameObject());
    }
    isUnderPuddingEffect = true;
    remainTime = waitTime;
}

void CustomerController::OnPuddingDeactive() {
    if (auto* fx = puddingEffect.get()) engine::Destroy(fx);
    puddingEffect.reset();
    isUnderPuddingEffect = false;
}

void CustomerController::OnIceCreamActive() {
    if (auto* anim = animationController.get()) anim->PlayAnimation("happy", true);
    canUseIceCream = true;
    remainTime = waitTime;
}

void CustomerController::OnUseSecondChance() {
    waitTime = remainTime = static_cast<float>(CurrentLevel::CustomerWaitTime());
    isLeaving = false;
    isWaiting = true;
}

}  // namespace jambry
