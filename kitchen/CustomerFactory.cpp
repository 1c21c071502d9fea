/*
 * Feeds a wave's orders to customers and tracks who is in the restaurant. Start fills the free
 * seats and usable looks, so it has to run before a wave is spawned. SpawnLoop takes a seat out of
 * freeSeats and SpawnCustomer fills it with a pooled or newly built customer, who returns the seat
 * through ReleaseSeat and himself through DisposeCustomer. isWorking is the shared stop signal:
 * the loop and SpawnCustomer both check it. Finished dishes pass through ServeFood to one customer
 * in activeCustomers.
 */
#include "kitchen/CustomerFactory.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/MessageManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/OrderFactory.h"
#include "kitchen/SceneSingleton.h"

#include <algorithm>
#include <set>

namespace jambry {

void CustomerFactory::Awake() { SceneSingleton::Claim(instance, this); }

void CustomerFactory::Start() {
    // A factory that didn't win the singleton slot must not set itself up.
    if (instance.get() != this) return;
    freeSeats = seats;
    customersPool.clear();
    activeCustomers.clear();
    customerTemplates = GetUnlockedCustomerTemplates();
    customerIds.clear();
    auto* dc = DataController::Instance.get();
    // A template alone isn't enough: looks from SANTA_SKIN_ID upward also need their skin
    // unlocked. customerIds can therefore be shorter than customerTemplates, and SpawnCustomer
    // picks from customerIds.
    for (const auto& t : customerTemplates)
        if (t.customerId < CustomerController::SANTA_SKIN_ID || (dc && dc->HasUnlockCustomerSkin(t.customerId)))
            customerIds.push_back(t.customerId);
}

std::vector<CustomerFactory::CustomerTemplate> CustomerFactory::GetUnlockedCustomerTemplates() const {
    std::vector<CustomerTemplate> out;
    auto* dc = DataController::Instance.get();
    if (!dc) return out;
    std::set<int> unlocked;
    for (const auto& c : dc->gameData.customerDatas)
        if (c.isUnlock) unlocked.insert(c.customerId);
    for (const auto& s : dc->customerScriptables)
        if (unlocked.count(s.customerId) && s.customerTemplate) out.push_back({s.customerId, s.customerTemplate});
    return out;
}

// Removes references to destroyed customers. Methods here that dereference list entries without a
// check call this first.
void CustomerFactory::DropDead() {
    std::erase_if(activeCustomers, [](const engine::Ref<CustomerController>& c) { return !c; });
    std::erase_if(customersPool, [](const engine::Ref<CustomerController>& c) { return !c; });
}

void CustomerFactory::SpawnWave() { StartRoutine(SpawnLoop(false, 0)); }

// Replaces the running loop, so orders that loop had not yet spawned are dropped and the new one
// starts again from the first order of the wave.
void CustomerFactory::SpawnAdditionWave(int numberOfCustomer) {
    StopAllRoutines();
    // The stopped loop may hold a seat for a customer it never spawned.
    if (auto* seat = pendingSeat_.get()) ReturnSeat(seat);
    pendingSeat_.reset();
    StartRoutine(SpawnLoop(true, numberOfCustomer));
}

// Straight-line travel time, matching how the customer walks: 6 units at speed 2 take 3 seconds.
// The speed must not be zero.
float CustomerFactory::CalculateCustomerMoveTime(engine::Vec3 spawnPos, engine::Vec3 targetPos, float speed) {
    return (targetPos - spawnPos).Length() / speed;
}

engine::Routine CustomerFactory::SpawnLoop(bool isLimitCustomer, int limitCustomers) {
    isWorking = true;
    // Copied by value, because the loop lives across many frames and keeps reading it.
    const LevelData level = CurrentLevel::Get();
    const int tier = std::clamp(CurrentLevel::State(), 0, 2);
    std::string wave;
    bool tut = false;
    if (level.waves.size() <= 5) {
        wave = level.GetCurrentWave();
    } else {
        auto* dc = DataController::Instance.get();
        int highest = dc ? dc->GetHighestLevel(level.chapter) : 1;
        int threshold = level.chapter == 1 ? 5 : 12;
        // Six or more waves form two sets of three: indexes 0 to 2 before the player reaches the
        // threshold level, 3 to 5 from then on. In chapter 1 with highest level 7 and tier 1, 7 is
        // not below 5, so waves[4] is used.
        wave = level.waves[static_cast<size_t>(highest < threshold ? tier : tier + 3)];
        tut = isTut;
    }
    OrderFactory orderFactory(wave, level.GetFoodSpawnPercent(), tut);
    const auto& orders = orderFactory.orders;
    int number = static_cast<int>(orders.size());
    if (isLimitCustomer) {
        if (limitCustomers > number)
            engine::Log::Warning("Customers: {} extra customers asked for, the wave has {} orders", limitCustomers,
                                 number);
        // Bounds the request by the orders that exist: 5 extra customers for a wave of 3 orders
        // gives 3, and a negative number gives none.
        number = std::clamp(limitCustomers, 0, number);
    }
    if (number == 0 && !isLimitCustomer) {
        // A wave without a single usable order: nobody comes, and the next wave is tried a second later.
        engine::Log::Warning("Customers: wave \"{}\" of level {}-{} brings no customer", wave, level.chapter, level.id);
        co_await engine::WaitForSeconds(1.0f);
    }
    if (number > 0 && spawnPos.size() < 2) {
        engine::Log::Error("Customers: the scene needs two doors, it has {}", spawnPos.size());
        number = 0;
    }
    int k = 0;
    while (true) {
        if (k >= number || !isWorking) {
            isWorking = false;
            co_return;
        }
        std::erase_if(freeSeats, [](const engine::Ref<engine::GameObject>& s) { return !s; });
        // With a full house the loop looks again every second. k stays as it is, so the order
        // waits and isn't lost.
        if (freeSeats.empty()) {
            co_await engine::WaitForSeconds(1.0f);
            continue;
        }
        const float interval = static_cast<float>(CurrentLevel::CustomerAppearInterval());
        size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(freeSeats.size())));
        engine::Ref<engine::GameObject> seat = freeSeats[pick];
        freeSeats.erase(freeSeats.begin() + static_cast<std::ptrdiff_t>(pick));
        // Recorded before the pause below, since the seat is then in neither freeSeats nor a
        // customer's hands, and SpawnAdditionWave can return it from here.
        pendingSeat_ = seat;
        const bool second = engine::Random::Range(0, 100) < 51;
        // The exit is the opposite door, so customers cross the restaurant. The second door is the
        // entrance for 51 of the 100 possible draws.
        engine::Ref<engine::GameObject> entrance = spawnPos[second ? 1 : 0];
        engine::Ref<engine::GameObject> exit = spawnPos[second ? 0 : 1];
        const engine::Vec3 from = entrance ? entrance->transform().position() : engine::Vec3{};
        const float moveTime = CalculateCustomerMoveTime(from, seat->transform().position(), CurrentLevel::CustomerSpeed());
        const std::vector<int>& order = orders[static_cast<size_t>(k)];
        // Delays the spawn so that the arrival falls at the end of the interval. With an interval
        // of 5 s and a walk of 2 s the loop waits 3, spawns, then waits 1 and the final 1, which
        // makes 5 in all. A walk of 6 s can't fit, so the customer starts at once and the loop
        // waits 4 and 1.
        if (moveTime < interval) {
            co_await engine::WaitForSeconds(interval - moveTime);
            // A failed spawn gives the seat back, yet k still advances and that order is skipped.
            // This also covers StopSpawn being called during the pause, as SpawnCustomer refuses
            // once isWorking is false.
            if (!SpawnCustomer(entrance.get(), exit.get(), seat.get(), order)) ReturnSeat(seat.get());
            pendingSeat_.reset();
            ++k;
            co_await engine::WaitForSeconds(moveTime - 1);
        } else {
            if (!SpawnCustomer(entrance.get(), exit.get(), seat.get(), order)) ReturnSeat(seat.get());
            pendingSeat_.reset();
            ++k;
            co_await engine::WaitForSeconds(interval - 1);
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

bool CustomerFactory::SpawnCustomer(engine::GameObject* spawnAt, engine::GameObject* exitPos, engine::GameObject* seat,
                                    const std::vector<int>& productIds) {
    if (!isWorking || !seat) return false;
    if (customerIds.empty()) {
        engine::Log::Warning("Customers: no usable customer look; the customer is skipped");
        return false;
    }
    DropDead();
    std::vector<int> onScreen;
    for (auto& c : activeCustomers) onScreen.push_back(c->customerId);
    std::vector<int> available;
    for (int id : customerIds)
        if (std::find(onScreen.begin(), onScreen.end(), id) == onScreen.end()) available.push_back(id);
    auto randomOf = [](const std::vector<int>& ids) {
        return ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    };
    // Prefers a look nobody on screen has; when all are taken, a repeated look is better than no
    // customer.
    int look = available.empty() ? randomOf(customerIds) : randomOf(available);
    if (auto* dc = DataController::Instance.get(); dc && !dc->gameData.customerShowOff.empty()) {
        auto& showOff = dc->gameData.customerShowOff;
        // The first entry of the show-off list overrides the random look if it is available, and
        // is then removed so that it gets this priority once. If it isn't available it stays first
        // for a later spawn.
        if (std::find(available.begin(), available.end(), showOff.front()) != available.end()) {
            look = showOff.front();
            showOff.erase(showOff.begin());
        }
    }
    // Reuses a pooled customer of the chosen look before building one. The reference is copied
    // before the erase, which invalidates the iterator.
    for (auto it = customersPool.begin(); it != customersPool.end(); ++it) {
        if ((*it)->customerId != look) continue;
        engine::Ref<CustomerController> customer = *it;
        customersPool.erase(it);
        activeCustomers.push_back(customer);
        customer->Init(spawnAt, exitPos, seat, productIds, isPuddingActive, isEvent);
        return true;
    }
    // Searches from the back, so of several templates with the same id the last one is used.
    for (auto it = customerTemplates.rbegin(); it != customerTemplates.rend(); ++it) {
        if (it->customerId != look) continue;
        auto* customer =
            CustomerController::Spawn(it->build, spawnAt, exitPos, seat, productIds, isPuddingActive, isEvent);
        if (!customer) break;
        // The id must match the chosen look, since both the on-screen check and the pool search
        // compare it.
        customer->customerId = look;
        activeCustomers.emplace_back(customer);
        return true;
    }
    engine::Log::Warning("Customers: look {} cannot be made; the customer is skipped", look);
    return false;
}

// Ignores a seat that is already free. A double entry would let the loop give one seat to two
// customers.
void CustomerFactory::ReturnSeat(engine::GameObject* seat) {
    if (!seat) return;
    for (auto& s : freeSeats)
        if (s.get() == seat) return;
    freeSeats.emplace_back(seat);
}

// Lowers isWorking first so the spawn loop ends at its next check. The customers are walked over
// in a copy, as leaving customers change activeCustomers through DisposeCustomer. They still walk
// out after the list is cleared and join the pool at the door.
void CustomerFactory::StopSpawn() {
    isWorking = false;
    DropDead();
    auto customers = activeCustomers;
    for (auto it = customers.rbegin(); it != customers.rend(); ++it)
        if (auto* c = it->get()) c->StopCustomer();
    activeCustomers.clear();
}

bool CustomerFactory::CheckFood(int foodId) {
    for (auto& c : activeCustomers)
        if (c && c->CheckFood(foodId)) return true;
    return false;
}

void CustomerFactory::ServeFood(Food* food) {
    if (!food) return;
    DropDead();
    // Stable: neighbours swap only when the first has strictly more patience left.
    for (size_t pass = 0; pass + 1 < activeCustomers.size(); ++pass)
        for (size_t i = 0; i + 1 < activeCustomers.size() - pass; ++i)
            if (activeCustomers[i]->remainTime > activeCustomers[i + 1]->remainTime)
                std::swap(activeCustomers[i], activeCustomers[i + 1]);
    // With the list sorted by patience, the first customer who accepts the dish is the most urgent
    // one. Rests of 9, 4 and 7 become 4, 7 and 9; if the customer with 4 didn't order this food,
    // the one with 7 gets it.
    for (auto& c : activeCustomers) {
        if (c->CheckFood(food->FoodId())) {
            engine::Ref<CustomerController> keep = c;
            keep->ServeFood(food);
            return;
        }
    }
}

// Sorts a copy, so unlike ServeFood it leaves the order of activeCustomers alone. Customers not
// yet seated or already leaving are passed over, and nullptr means nobody is waiting.
CustomerController* CustomerFactory::GetCustomerHasShortestWaitime() {
    DropDead();
    auto sorted = activeCustomers;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->remainTime < b->remainTime; });
    for (auto& c : sorted)
        if (c->isWaiting) return c.get();
    return nullptr;
}

// The flag stays set for the spawn loop too: customers who arrive during the effect receive it
// through Init.
void CustomerFactory::OnPuddingActive() {
    isViolate = false;
    isPuddingActive = true;
    DropDead();
    for (auto& c : activeCustomers) c->OnPuddingActive();
}

void CustomerFactory::OnPuddingDeactive() {
    isPuddingActive = false;
    DropDead();
    for (auto& c : activeCustomers) c->OnPuddingDeactive();
}

// Reports the first violation and ignores later ones until OnPuddingActive clears isViolate.
void CustomerFactory::SendMessageOnCondition3Violate(engine::Vec3 customerPosstion) {
    if (isViolate) return;
    if (auto* audio = AudioController::instance()) audio->Vibrate();
    isViolate = true;
    if (auto* bus = MessageManager::instance())
        bus->SendMessage(Message(CookingMessageType::OnConditionViolate,
                                 {CurrentLevel::Get().ConditionType(), customerPosstion}));
}

void CustomerFactory::ReleaseSeat(engine::GameObject* seat, CustomerController* /*customer*/) { ReturnSeat(seat); }

// After StopSpawn the customer is no longer in activeCustomers, and the erase then finds nothing.
// The search of the pool keeps a customer from being stored twice, which could hand one object to
// two visits.
void CustomerFactory::DisposeCustomer(CustomerController* customer) {
    if (!customer) return;
    std::erase_if(activeCustomers, [customer](const engine::Ref<CustomerController>& c) { return c.get() == customer; });
    for (auto& c : customersPool)
        if (c.get() == customer) return;
    customersPool.emplace_back(customer);
}

}  // namespace jambry
