#include "engine/TapArea.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapHandler.h"

#include <cmath>
#include <vector>

namespace engine {

TapArea* TapArea::Box(GameObject* obj, Vec2 size, Vec2 offset) {
    auto* a = obj->AddComponent<TapArea>();
    a->shape = TapShape::Box;
    a->size = size;
    a->offset = offset;
    return a;
}

TapArea* TapArea::Circle(GameObject* obj, float radius, Vec2 offset) {
    auto* a = obj->AddComponent<TapArea>();
    a->shape = TapShape::Circle;
    a->radius = radius;
    a->offset = offset;
    return a;
}

bool TapArea::ContainsWorld(Vec3 world) const {
    Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    const float dx = local.x - offset.x, dy = local.y - offset.y;
    if (shape == TapShape::Circle) return std::sqrt(dx * dx + dy * dy) <= radius;
    return std::fabs(dx) <= size.x * 0.5f && std::fabs(dy) <= size.y * 0.5f;
}

Vec3 TapArea::WorldCentre() const { return transform().TransformPoint({offset.x, offset.y, 0}); }

int TapArea::sortingOrder() const {
    auto* sr = GetComponent<SpriteRenderer>();
    return sr ? sr->sortingOrder : 0;
}

namespace {
template <class F>
void ToHandlers(GameObject* obj, F&& f) {
    std::vector<Ref<Component>> targets;
    for (auto& c : obj->components())
        if (dynamic_cast<TapHandler*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (auto* c = r.get(); c && c->isActiveAndEnabled() && !c->destroyRequested())
            f(*dynamic_cast<TapHandler*>(c));
}
}  // namespace

void TapArea::DeliverPress() {
    Ref<TapArea> self(this);
    if (onPress) {
        auto fn = onPress;
        fn();
    }
    if (auto* me = self.get()) ToHandlers(me->gameObject(), [](TapHandler& h) { h.OnPress(); });
}

void TapArea::DeliverRelease() {
    Ref<TapArea> self(this);
    if (onRelease) {
        auto fn = onRelease;
        fn();
    }
    if (auto* me = self.get()) ToHandlers(me->gameObject(), [](TapHandler& h) { h.OnRelease(); });
}

}  // namespace engine
