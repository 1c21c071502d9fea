/*
 * Scrolls by moving the content while the viewport stays still. Bounds reads both rectangles in
 * screen units, the setters and OnDrag work out a screen move from them, and MoveContent converts
 * it to local units. Positions are derived from the rectangles each time and not stored, so moving
 * the content by other means needs no update here.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {
// Overflow up to this size counts as fitting, which also keeps Axis from dividing by zero or a
// tiny number.
constexpr float kFits = 0.001f;

// Normalised position of one axis: how far the view has moved from the content's low edge.
float Axis(float contentMin, float contentSize, float viewMin, float viewSize) {
    const float free = contentSize - viewSize;
    // Content of size 300 starting at -50 under a view of size 100 starting at 0 gives 50 / 200 =
    // 0.25.
    return free > kFits ? (viewMin - contentMin) / free : 0.f;
}
}  // namespace

bool ScrollRect::Bounds(Rect& c, Rect& v) const {
    auto* ct = content.get();
    // On false, c and v are left unset and must not be used.
    if (!ct) return false;
    c = UiGeometry::ScreenRect(ct->gameObject());
    auto* vp = viewport.get();
    v = UiGeometry::ScreenRect(vp ? vp->gameObject() : gameObject());
    return true;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!Bounds(c, v)) return {0, 0};
    return {Axis(c.x, c.width, v.x, v.width), Axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::MoveContent(Vec2 d) {
    // Callers must have had Bounds return true, because content is used here without a check.
    auto* ct = content.get();
    // Screen units to the units of the content's parent.
    ScreenPlacement parent;
    float scale = 1;
    if (auto* p = ct->gameObject()->parent(); p && UiGeometry::Place(p, parent) && parent.scale > 0)
        scale = parent.scale;
    ct->gameObject()->transform().localPosition.x += d.x / scale;
    ct->gameObject()->transform().localPosition.y += d.y / scale;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Rect c, v;
    if (!Bounds(c, v)) return;
    const Vec2 before = normalizedPosition();
    Vec2 d{0, 0};
    // The target low edge minus the current one: view at 0, overflow 200 and n 0.25 put the edge
    // at -50. Unlike OnDrag, this ignores the horizontal and vertical switches.
    if (c.width - v.width > kFits) d.x = (v.x - Clamp01(n.x) * (c.width - v.width)) - c.x;
    if (c.height - v.height > kFits) d.y = (v.y - Clamp01(n.y) * (c.height - v.height)) - c.y;
    if (d.x == 0 && d.y == 0) return;
    MoveContent(d);
    if (!(normalizedPosition() == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::OnDrag(Vec2 delta) {
    Rect c, v;
    if (!Bounds(c, v)) return;
    Vec2 d{0, 0};
    // Only an axis that scrolls and whose content overflows moves; the content's edges stay
    // outside the view's.
    auto clampAxis = [](float cMin, float cSize, float vMin, float vSize, float want) {
        // Content from -50 to 250 under a view from 0 to 100 may move between -150 and 50. The
        // overflow test below keeps lo under hi.
        const float lo = vMin + vSize - cSize - cMin, hi = vMin - cMin;  // allowed moves
        return want < lo ? lo : (want > hi ? hi : want);
    };
    if (horizontal && c.width - v.width > kFits) d.x = clampAxis(c.x, c.width, v.x, v.width, delta.x);
    if (vertical && c.height - v.height > kFits) d.y = clampAxis(c.y, c.height, v.y, v.height, delta.y);
    if (d.x == 0 && d.y == 0) return;
    MoveContent(d);
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
