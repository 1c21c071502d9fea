#pragma once
// The orthographic world camera: orthographicSize is half the screen height in world units, so the
// 1920-unit screen shows 2 * orthographicSize world units vertically, centred on the camera's x, y.
// Screen points: see UiGeometry.h.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Component {
public:
    static constexpr float kDefaultSize = 9.6f;  // 100 screen units per world unit
    float orthographicSize = kDefaultSize;

    // The first active, enabled camera of the loaded scenes (nullptr: none).
    static Camera* main();

    float UnitsPerWorldUnit() const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;  // z = 0

    // The same mapping for a camera at the origin of default size when the scenes have none.
    static Vec2 WorldToScreen(Vec3 world);
    static Vec3 ScreenToWorld(Vec2 screen);
    static float UnitsPerWorld();

private:
    Vec2 Centre() const;
};

}  // namespace engine
