#pragma once
// Where UI objects land on the screen. Screen points are reference units of the 1080 x 1920
// portrait screen, origin at the lower-left corner, y up (the window back end scales and flips).
#include "engine/Math.h"

namespace engine {

class Canvas;
class GameObject;

struct ScreenPlacement {
    Rect rect;            // unrotated rectangle, centred where the object's rect centre lands
    float scale = 1;      // screen units per local unit (vertical), for font sizes
    float rotation = 0;   // degrees about z
};

class UiGeometry {
public:
    // Size of obj's rectangle in its own units (see RectTransform).
    static Vec2 RectSize(const GameObject* obj);
    // Pivot of obj (0.5, 0.5 without a RectTransform).
    static Vec2 Pivot(const GameObject* obj);
    // obj's rectangle in its own space.
    static Rect LocalRect(const GameObject* obj);
    // obj's rectangle on the screen; false when obj is not under a canvas.
    static bool Place(const GameObject* obj, ScreenPlacement& out);
    // The same for a walk down the tree that already knows obj's root canvas and its LocalRect.
    static void Place(const GameObject* obj, const Canvas& root, Rect local, ScreenPlacement& out);
    static Rect ScreenRect(const GameObject* obj);  // empty rect when not under a canvas
    // A point of obj's own space on the screen (obj must be under a canvas).
    static Vec2 LocalToScreen(const GameObject* obj, Vec2 local);
};

}  // namespace engine
