/*
 * Tests points against a tap shape and passes presses and releases on to the object's code. The
 * test works in the object's local space, so the shape follows the object as it moves, turns or
 * scales. A press or release runs the area's own callback first, then the handlers on the same
 * object.
 */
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
    // The tap's z is swapped for the object's own, so the depth passed in plays no part.
    Vec3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
    const float dx = local.x - offset.x, dy = local.y - offset.y;
    if (shape == TapShape::Circle) return std::sqrt(dx * dx + dy * dy) <= radius;
    // Edges count as hits: size.x 2 with offset.x 1 covers local x from 0 to 2.
    return std::fabs(dx) <= size.x * 0.5f && std::fabs(dy) <= size.y * 0.5f;
}

Vec3 TapArea::WorldCentre() const { return transform().TransformPoint({offset.x, offset.y, 0}); }

int TapArea::sortingOrder() const {
    auto* sr = GetComponent<SpriteRenderer>();
    return sr ? sr->sortingOrder : 0;
}

namespace {
// Runs the callback, then the handler method of every enabled TapHandler on the object.
void Deliver(TapArea* area, const std::function<void()>& callback, void (TapHandler::*method)()) {
    // The callback may destroy the area, so it is fetched again through the Ref before its object
    // is used.
    Ref<TapArea> self(area);
    if (callback) {
        auto fn = callback;  // the callback may replace itself
        fn();
    }
    auto* me = self.get();
    if (!me) return;
    // Gathered before any handler runs, since a handler may change the component list; each is
    // checked again just before its call.
    std::vector<Ref<Component>> targets;
    for (auto& c : me->gameObject()->components())
        if (dynamic_cast<TapHandler*>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
        if (auto* c = r.get(); c && c->isActiveAndEnabled() && !c->destroyRequested())
            (dynamic_cast<TapHandler*>(c)->*method)();
}
}  // namespace

void TapArea::DeliverPress() { Deliver(this, onPress, &TapHandler::OnPress); }
void TapArea::DeliverRelease() { Deliver(this, onRelease, &TapHandler::OnRelease); }

}  // namespace engine
