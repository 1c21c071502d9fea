#pragma once
// The visible drawables of the loaded scenes (persistent included) in draw order: world sprites and
// world-space canvases by sortingOrder, then z far to near, then scene order; then the screen
// canvases by sortingOrder; within a canvas, parents before children in sibling order.
// Rects are on the screen (UiGeometry.h); colours carry the effective alpha (CanvasGroups).
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextAnchor.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A component that wants a caption drawn on its object (animation state names, for example).
class RenderLabel {
public:
    virtual ~RenderLabel() = default;
    virtual std::string RenderLabelText() const = 0;
};

struct Drawable {
    enum class Kind { Sprite, Image, Text, Label };
    Kind kind = Kind::Image;
    Rect rect;                 // screen rectangle (unrotated, centred on the object's rect centre)
    float rotation = 0;        // degrees about z
    Color color;               // alpha includes CanvasGroups; not-interactable controls dimmed
    std::string sprite;        // Sprite, Image
    std::string text;          // Text (tags stripped), Label
    float fontSize = 0;        // Text: in screen units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool flipX = false;
    std::optional<Rect> clip;  // Mask rectangle around it
    std::string label;         // name of the object
    const GameObject* object = nullptr;
    bool raycastTarget = false;  // (Image, Text) stops taps
    bool world = false;          // drawn under the screen canvases
    int sortingOrder = 0;        // of the sprite or the canvas
    float z = 0;                 // world z of the sprite or the canvas
};

// A raycast-target entry of the list under a screen point (RenderList::TargetsAt).
struct RaycastTarget {
    const GameObject* object = nullptr;
    bool world = false;     // under a world-space canvas
    int sortingOrder = 0;   // of its canvas
    float z = 0;            // world z of its canvas
    uint32_t walk = 0;      // larger: met later by the walk of the scenes
};

class RenderList {
public:
    // Every entry of the current world, also the ones that draw nothing (fully transparent, empty
    // fill, hidden mask graphic): what taps are tested against; Visible() tells what is drawn.
    // Within a frame the list is built once per stretch without game code in between (the input
    // phase, the render phase) and shared by every hit test and the back end, until something is
    // created, destroyed, (de)activated or enabled; the list drawn by the render phase also serves
    // the next frame's taps (what the player saw), so a window builds one list a frame. Outside a
    // frame each call builds it afresh.
    // The entries stay valid until the next call; the buffers are reused from build to build.
    static std::span<const Drawable> Current(World& w);
    // True when Current() would hand back the list it holds, without building it.
    static bool Ready(World& w);
    // The raycast-target entries of Current() whose rectangle and clip hold the screen point p, one
    // per object, found by the same walk without building the list (a hit test costs a fraction
    // of a build). Between two entries of the same kind (world or screen), sortingOrder and, in
    // the world, z, the later in the walk is drawn later. Valid until the next call.
    static std::span<const RaycastTarget> TargetsAt(World& w, Vec2 p);
    static bool Visible(const Drawable& d);
    // Copies of the visible entries, and of all of them.
    static std::vector<Drawable> Build(World& w);
    static std::vector<Drawable> BuildAll(World& w);
    // Intersection of two rects (empty when they do not overlap).
    static Rect Intersect(const Rect& a, const Rect& b);
};

}  // namespace engine
