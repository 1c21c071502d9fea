/*
 * Carries a dish icon through its reuse cycle: Init places and shows it, SetParent slides it to
 * another parent, and Dispose hides it and returns it to ProductFactory. The unlock check is
 * static because the factory also runs it on templates, before any icon exists.
 */
#include "kitchen/Product.h"

#include "core/DataController.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "kitchen/CurrentLevel.h"
#include "core/EventDataController.h"
#include "kitchen/ProductFactory.h"

#include <fmt/format.h>

namespace jambry {

void Product::Init(engine::Vec3 initPos, engine::GameObject* parent) {
    auto* obj = gameObject();
    // Keeping the world position can alter the local values, so position and scale are written
    // after this call.
    obj->SetParent(parent, true);
    obj->transform().SetPosition(initPos);
    obj->transform().localScale = originScale;
    obj->SetActive(true);
}

void Product::Dispose() {
    auto* obj = gameObject();
    obj->transform().localScale = originScale;
    obj->SetParent(nullptr, true);
    obj->SetActive(false);
    if (auto* factory = ProductFactory::Instance()) factory->DisposeProduct(this);
}

// The event data decides only when isEvent is set and its controller exists; otherwise the
// ordinary data does. Without either, the first ingredient already makes the dish locked.
bool Product::IsUnlocked(const FoodBaseDefinition& dish, bool isEvent) {
    int levelId = CurrentLevel::Get().id;
    auto* events = isEvent ? EventDataController::Instance.get() : nullptr;
    auto* dc = DataController::Instance.get();
    for (int ingredient : dish.ingredientIds) {
        bool unlocked = events ? events->IsIngredientUnlocked(ingredient, levelId)
                               : (dc && dc->IsIngredientUnlocked(ingredient, levelId));
        if (!unlocked) return false;
    }
    return true;
}

bool Product::IsProductUnlock(bool isEvent) const { return IsUnlocked(foodBase, isEvent); }

void Product::SetParent(engine::GameObject* parent) {
    if (!parent) return;
    auto* obj = gameObject();
    obj->SetParent(parent, true);
    engine::Vec3 target = parent->transform().position();
    // Measured after the reparenting, which left the icon where it was: 10 units away gives a
    // slide of 2 s.
    float duration = (target - obj->transform().position()).Length() / 5.0f;
    engine::Tweens::Move(obj, target, duration)
        .SetEase(engine::Ease::InSine)
        .SetId(fmt::format("Product{}{}", parent->name(), engine::Time::time()));
}

}  // namespace jambry
