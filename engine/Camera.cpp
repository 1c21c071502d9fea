#include "engine/Camera.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float kHalfW = Canvas::kReferenceWidth * 0.5f, kHalfH = Canvas::kReferenceHeight * 0.5f;

// The main camera as of a change count of the world: any change that could pick another one
// (a camera added, removed, enabled, disabled, its object (de)activated, a scene loaded) moves the
// count on, and the next ask looks again.
struct MainCameraCache : WorldExtension {
    explicit MainCameraCache(World&) {}
    uint64_t at = 0;
    bool valid = false;
    Camera* camera = nullptr;
};
}  // namespace

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    auto& w = World::Current();
    auto& cache = w.Extension<MainCameraCache>();
    if (!cache.valid || cache.at != w.changeCount()) {
        cache.camera = nullptr;
        w.ForEachObjectOfType<Camera>([&](Camera* c) {
            if (!c->enabled()) return true;
            cache.camera = c;
            return false;
        });
        cache.at = w.changeCount();
        cache.valid = true;
    }
    return cache.camera;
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
