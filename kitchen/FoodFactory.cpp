/*
 * Supplies dishes by id, looking in the pool first and building from a template when none is
 * waiting there. A dish comes back through DisposeFood, which records it but does not hide it; the
 * next request for that id places, resets and activates it again. The merge rule reads the same
 * templates.
 */
#include "kitchen/FoodFactory.h"

#include "kitchen/SceneSingleton.h"
#include "kitchen/TemplateCopy.h"

#include <algorithm>
#include <limits>

namespace jambry {

namespace {

// A dish handed out has never been tapped, so its first tap can only serve or hop.
constexpr float NeverTapped = -std::numeric_limits<float>::infinity();

void PlaceOn(Food* food, engine::GameObject* parent) {
    auto* obj = food->gameObject();
    obj->SetParent(parent, true);
    // Clears the offset and scale left from the dish's last parent.
    obj->transform().localPosition = engine::Vec3::Zero();
    obj->transform().localScale = engine::Vec3::One();
}

}  // namespace

void FoodFactory::Awake() { SceneSingleton::Claim(instance, this); }

Food* FoodFactory::Spawn(const FoodTemplate& t, engine::GameObject* parent) {
    Food* food = TemplateCopy::Make<Food>(t.build, parent, "a dish");
    if (!food) return nullptr;
    food->foodBase = t.foodBase;
    auto* obj = food->gameObject();
    obj->transform().localPosition = engine::Vec3::Zero();
    obj->transform().localScale = engine::Vec3::One();
    return food;
}

Food* FoodFactory::SpawnFoodById(int id, engine::GameObject* parent) {
    // Dishes destroyed while pooled leave empty references; they must go first, because the loop
    // below uses each entry unchecked.
    std::erase_if(foodsPool, [](const engine::Ref<Food>& f) { return !f; });
    for (auto it = foodsPool.begin(); it != foodsPool.end(); ++it) {
        Food* food = it->get();
        if (food->FoodId() != id) continue;
        foodsPool.erase(it);
        PlaceOn(food, parent);
        food->clickTimeStamp = NeverTapped;
        food->gameObject()->SetActive(true);
        return food;
    }
    // Searched from the back, so of templates with the same id the last one is used.
    for (auto it = foodTemplates.rbegin(); it != foodTemplates.rend(); ++it) {
        if (it->foodBase.foodId != id) continue;
        Food* food = Spawn(*it, parent);
        if (food) food->clickTimeStamp = NeverTapped;
        return food;
    }
    return nullptr;
}

void FoodFactory::DisposeFood(Food* food) {
    if (!food) return;
    // A dish pooled twice could be handed to two places at once.
    for (auto& f : foodsPool)
        if (f.get() == food) return;  // already pooled
    foodsPool.emplace_back(food);
}

// Ids merge when their sum is a template's id and all of them are among its ingredients: 100 and
// 20 need a dish 120 that lists both. Otherwise the result is -1. The sum is kept in a long long
// so large ids cannot overflow before the range check.
int FoodFactory::GetMergeFoodId(const std::vector<int>& ids) const {
    long long sum = 0;
    for (int id : ids) sum += id;
    if (sum < std::numeric_limits<int>::min() || sum > std::numeric_limits<int>::max()) return -1;
    for (const auto& t : foodTemplates) {
        if (t.foodBase.foodId != sum) continue;
        const auto& parts = t.foodBase.ingredientIds;
        for (int id : ids)
            if (std::find(parts.begin(), parts.end(), id) == parts.end()) return -1;
        return static_cast<int>(sum);
    }
    return -1;
}

}  // namespace jambry
