/*
 * Hands out dish icons by id, from the pool if one of that dish is there, else built from its
 * template, and lists the orderable dishes of a size. Icons return through DisposeProduct, which
 * Product::Dispose reaches by way of the slot claimed in Awake.
 */
#include "kitchen/ProductFactory.h"

#include "engine/Log.h"
#include "kitchen/SceneSingleton.h"
#include "kitchen/TemplateCopy.h"

#include <algorithm>

namespace jambry {

void ProductFactory::Awake() { SceneSingleton::Claim(instance, this); }

Product* ProductFactory::SpawnProductById(int id, engine::Vec3 originPos, engine::GameObject* parent) {
    // Drops the entries whose icon is gone, so the loop below can use each pointer unchecked.
    std::erase_if(productsPool, [](const engine::Ref<Product>& p) { return !p; });
    for (auto it = productsPool.begin(); it != productsPool.end(); ++it) {
        Product* p = it->get();
        if (p->FoodId() != id) continue;
        // Leaves the pool before use, so it can't be handed out twice. Erasing invalidates the
        // iterator, which is why the loop ends here.
        productsPool.erase(it);
        p->Init(originPos, parent);
        return p;
    }
    for (const auto& t : productTemplates) {
        if (t.foodBase.foodId != id) continue;
        Product* p = TemplateCopy::Make<Product>(t.build, parent, "an ordered dish", originPos);
        if (!p) return nullptr;
        p->foodBase = t.foodBase;
        // Read while the copy still has its template's scale; later calls of Init and Dispose
        // restore this value.
        p->originScale = p->transform().localScale;
        return p;
    }
    engine::Log::Error("No ordered-dish icon for dish {}", id);
    return nullptr;
}

void ProductFactory::DisposeProduct(Product* product) {
    if (!product) return;
    // A second entry for the same icon would let two orders share it.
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
