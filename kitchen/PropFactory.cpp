/*
 * Lends out flying props and takes them back, with the same three helpers for coins, hearts and
 * dishes. Each spawn call gets a prop from Take and starts it through Launch; each dispose call
 * returns it through Put. Between the two calls the pool holds no reference to the prop, so one
 * that is never disposed is not reused.
 */
#include "kitchen/PropFactory.h"

#include "kitchen/SceneSingleton.h"
#include "kitchen/TemplateCopy.h"

#include <algorithm>

namespace jambry {

namespace {

// Clears dead references first, so the back of a non-empty pool is a live prop. With A, a
// destroyed B and C in the pool, C is handed out and A stays. An empty pool leads to a new copy
// without a parent, or nullptr if the template can't supply one.
template <class P>
P* Take(std::vector<engine::Ref<P>>& pool, const engine::Template& t) {
    std::erase_if(pool, [](const engine::Ref<P>& p) { return !p; });
    if (!pool.empty()) {
        P* p = pool.back().get();
        pool.pop_back();
        return p;
    }
    return TemplateCopy::Make<P>(t, nullptr, "a flying prop");
}

// Ignores null and a prop that is already pooled; a double entry would give one prop to two
// flights.
template <class P>
void Put(std::vector<engine::Ref<P>>& pool, P* p) {
    if (!p) return;
    for (auto& q : pool)
        if (q.get() == p) return;
    pool.emplace_back(p);
}

// Without a prop the caller gets nullptr and action is dropped without being called.
template <class P>
P* Launch(P* p, int value, engine::Vec3 position, engine::GameObject* target, std::function<void()> action) {
    if (p) p->Init(value, position, target, std::move(action));
    return p;
}

}  // namespace

void PropFactory::Awake() { SceneSingleton::Claim(instance, this); }

CoinPropController* PropFactory::SpawnCoin(int value, engine::Vec3 position, engine::GameObject* target,
                                           std::function<void()> action) {
    return Launch(Take(coinsPool, coinTemplate), value, position, target, std::move(action));
}

HeartPropController* PropFactory::SpawnHeart(int value, engine::Vec3 position, engine::GameObject* target,
                                             std::function<void()> action) {
    return Launch(Take(heartsPool, heartTemplate), value, position, target, std::move(action));
}

// The dish id travels in Launch's value parameter.
DishPropController* PropFactory::SpawnDish(int foodId, engine::Vec3 position, engine::GameObject* target,
                                           std::function<void()> action) {
    return Launch(Take(dishesPool, dishTemplate), foodId, position, target, std::move(action));
}

void PropFactory::DisposeCoin(CoinPropController* coin) { Put(coinsPool, coin); }
void PropFactory::DisposeHeart(HeartPropController* heart) { Put(heartsPool, heart); }
void PropFactory::DisposeDish(DishPropController* dish) { Put(dishesPool, dish); }

}  // namespace jambry
