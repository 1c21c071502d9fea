#include "kitchen/ProductFactory.h"

#include "engine/Log.h"
#include "kitchen/SceneSingleton.h"

#include <algorithm>

namespace jambry {

void ProductFactory::Awake() { SceneSingleton::Claim(instance, this); }

Product* ProductFactory::SpawnProductById(int id, engine::Vec3 originPos, engine::GameObject* parent) {
    std::erase_if(productsPool, [](const engine::Ref<Product>& p) { return !p; });
    for (auto it = productsPool.begin(); it != productsPool.end(); ++it) {
        Product* p = it->get();
        if (p->FoodId() != id) continue;
        productsPool.erase(it);
        p->Init(originPos, parent);
        return p;
    }
    for (const auto& t : productTemplates) {
        if (t.foodBase.foodId != id || !t.build) continue;
        engine::GameObject* obj = engine::Instantiate(t.build, originPos, parent);
        Product* p = obj ? obj->GetComponent<Product>() : nullptr;
        if (!p) {
            engine::Log::Error("Icon template {} builds no ordered dish", id);
            if (obj) engine::Destroy(obj);
            return nullptr;
        }
        p->foodBase = t.foodBase;
        p->originScale = obj->transform().localScale;
        return p;
    }
    engine::Log::Error("No ordered-dish icon for dish {}", id);
    return nullptr;
}

void ProductFactory::DisposeProduct(Product* product) {
    if (!product) return;
    for (auto& p : productsPool)
        if (p.get() == product) return;
    productsPool.emplace_back(product);
}

std::vector<int> ProductFactory::GetProductByType(int type) const {
    std::vector<int> ids;
    for (const auto& t : productTemplates)
        if (static_cast<int>(t.foodBase.ingredientIds.size()) == type && Product::IsUnlocked(t.foodBase, isEvent))
            ids.push_back(t.foodBase.foodId);
    return ids;
}

}  // namespace jambry
