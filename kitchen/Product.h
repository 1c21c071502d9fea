#pragma once
// An ordered dish shown as an icon on a customer's order board. Pooled by ProductFactory.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "stations/LevelPlayServices.h"

namespace jambry {

class Product : public engine::Component {
public:
    FoodBaseDefinition foodBase;
    engine::Vec3 originScale = engine::Vec3::One();  // the template's local scale

    int FoodId() const { return foodBase.foodId; }
    int Type() const { return static_cast<int>(foodBase.ingredientIds.size()); }

    // Reuse: under parent (keeping the world position), at initPos, at its template's scale, shown.
    void Init(engine::Vec3 initPos, engine::GameObject* parent);
    // Back to the pool: template scale, no parent, hidden.
    void Dispose();
    bool IsProductUnlock(bool isEvent) const;
    // Every ingredient of the dish unlocked at the current level (none: unlocked).
    static bool IsUnlocked(const FoodBaseDefinition& dish, bool isEvent);
    // Moves under parent keeping its place, then slides onto the parent (distance / 5 seconds).
    void SetParent(engine::GameObject* parent);
};

}  // namespace jambry
