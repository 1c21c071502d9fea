#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float kHalfW = Canvas::kReferenceWidth * 0.5f, kHalfH = Canvas::kReferenceHeight * 0.5f;
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    for (auto* c : FindObjectsOfType<Camera>())
        if (c->enabled()) return c;
    return nullptr;
}

float Camera::UnitsPerWorldUnit() const {
    const float size = orthographicSize > 0 ? orthographicSize : kDefaultSize;
    return Canvas::kReferenceHeight / (2 * size);
}

Vec2 Camera::Centre() const {
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    const Vec2 c = Centre();
    const float u = UnitsPerWorldUnit();
    return {kHalfW + (w.x - c.x) * u, kHalfH + (w.y - c.y) * u};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    const Vec2 c = Centre();
    const float u = UnitsPerWorldUnit();
    return {c.x + (s.x - kHalfW) / u, c.y + (s.y - kHalfH) / u, 0};
}

Vec2 Camera::WorldToScreen(Vec3 w) {
    if (auto* c = main()) return c->WorldToScreenPoint(w);
    const float u = Canvas::kReferenceHeight / (2 * kDefaultSize);
    return {kHalfW + w.x * u, kHalfH + w.y * u};
}

Vec3 Camera::ScreenToWorld(Vec2 s) {
    if (auto* c = main()) return c->ScreenToWorldPoint(s);
    const float u = Canvas::kReferenceHeight / (2 * kDefaultSize);
    return {(s.x - kHalfW) / u, (s.y - kHalfH) / u, 0};
}

float Camera::UnitsPerWorld() {
    if (auto* c = main()) return c->UnitsPerWorldUnit();
    return Canvas::kReferenceHeight / (2 * kDefaultSize);
}

}  // namespace engine
