#pragma once
// A 2D tap shape of a world object (a box of size around offset, or a circle of radius), in the
// object's local units. While the component is enabled and the object active, a tap on it delivers
// onPress / onRelease and the TapHandler callbacks of the object's enabled components.
#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>

namespace engine {

enum class TapShape { Box = 0, Circle = 1 };

class TapArea : public Component {
public:
    TapShape shape = TapShape::Box;
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    float radius = 0.5f;
    std::function<void()> onPress;
    std::function<void()> onRelease;

    static TapArea* Box(GameObject* obj, Vec2 size, Vec2 offset = {0, 0});
    static TapArea* Circle(GameObject* obj, float radius, Vec2 offset = {0, 0});

    bool ContainsWorld(Vec3 world) const;
    Vec3 WorldCentre() const;
    // The SpriteRenderer's sortingOrder on the same object, else 0 (ties at equal z).
    int sortingOrder() const;

    // Used by Input.
    void DeliverPress();
    void DeliverRelease();
};

}  // namespace engine
