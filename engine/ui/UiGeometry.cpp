/*
 * Works out where a UI object's rectangle lands on the screen. Sizes come from the top down, since
 * an anchored size depends on the parent's, while points go from the bottom up, through each
 * parent's transform to the root canvas. CanvasToScreen then does the last step, by a fixed shift
 * for a screen canvas or through the camera for one in the world. Place joins the two walks, and
 * ScreenRect builds on it.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {


// Maps a point of obj's space up to its root canvas's space; also the accumulated scale and rotation.
struct Chain {
    const Canvas* canvas = nullptr;
    Vec2 point;
    float scaleX = 1, scaleY = 1, rotation = 0;
};

void ToCanvas(const GameObject* obj, const Canvas& canvas, Vec2 local, Chain& out) {
    out.canvas = &canvas;
    const GameObject* top = canvas.gameObject();
    Vec2 p = local;
    // The walk stops below the canvas object, so the canvas's own transform is not in the result;
    // for a world canvas CanvasToScreen and Place add it.
    for (const GameObject* g = obj; g && g != top; g = g->parent()) {
        const Transform& t = g->transform();
        // Scale, then rotation, then position: unrotated, the point (10, 5) under scale 2 at
        // position (100, 0) becomes (120, 10) in the parent's space.
        p = Vec2{t.localPosition.x, t.localPosition.y} +
            RotateZ(Vec2{p.x * t.localScale.x, p.y * t.localScale.y}, t.localRotation);
        out.scaleX *= t.localScale.x;
        out.scaleY *= t.localScale.y;
        out.rotation += t.localRotation;
    }
    out.point = p;
}

bool ToCanvas(const GameObject* obj, Vec2 local, Chain& out) {
    const Canvas* canvas = Canvas::RootOf(obj);
    if (!canvas) return false;
    ToCanvas(obj, *canvas, local, out);
    return true;
}

// Canvas space to the screen.
Vec2 CanvasToScreen(const Canvas& c, Vec2 p) {
    // Canvas space has its origin in the middle, the screen at the lower left, so (0, 0) becomes
    // (540, 960).
    if (c.isScreenSpace()) return {p.x + Canvas::kReferenceWidth * 0.5f, p.y + Canvas::kReferenceHeight * 0.5f};
    return Camera::WorldToScreen(c.transform().TransformPoint({p.x, p.y, 0}));
}

}  // namespace

Vec2 UiGeometry::RectSize(const GameObject* obj) {
    if (!obj) return {0, 0};
    auto* rt = obj->GetComponent<RectTransform>();
    // A root canvas ends the recursion: its size does not depend on a parent.
    if (auto* canvas = obj->GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        if (canvas->isScreenSpace()) return {Canvas::kReferenceWidth, Canvas::kReferenceHeight};
        return rt ? rt->sizeDelta : Vec2{0, 0};
    }
    const Vec2 parent = obj->parent() ? RectSize(obj->parent()) : Vec2{0, 0};
    if (!rt) return parent;
    const Vec2 a0 = rt->anchorMin(), a1 = rt->anchorMax();
    // Anchors that span the parent add its size to sizeDelta: 1080 wide, anchors 0 to 1 and
    // sizeDelta -40 give 1040. Anchors that coincide leave sizeDelta alone.
    return {parent.x * (a1.x - a0.x) + rt->sizeDelta.x, parent.y * (a1.y - a0.y) + rt->sizeDelta.y};
}

Vec2 UiGeometry::Pivot(const GameObject* obj) {
    if (obj)
        if (auto* rt = obj->GetComponent<RectTransform>()) {
            auto* canvas = obj->GetComponent<Canvas>();
            // A root screen canvas counts as centred whatever its RectTransform says, which fits
            // the shift in CanvasToScreen.
            if (!(canvas && canvas->isRootCanvas() && canvas->isScreenSpace())) return rt->pivot();
        }
    return {0.5f, 0.5f};
}

Rect UiGeometry::LocalRect(const GameObject* obj) {
    const Vec2 s = RectSize(obj), p = Pivot(obj);
    // The pivot is the origin of local space: size 200 x 100 with pivot (0.5, 0.5) gives a corner
    // at (-100, -50).
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

bool UiGeometry::Place(const GameObject* obj, ScreenPlacement& out) {
    const Canvas* root = obj ? Canvas::RootOf(obj) : nullptr;
    if (!root) return false;
    Place(obj, *root, LocalRect(obj), out);
    return true;
}

void UiGeometry::Place(const GameObject* obj, const Canvas& root, Rect r, ScreenPlacement& out) {
    Chain ch;
    // The centre is mapped, not a corner, because it stays put when the rectangle turns about it;
    // the size is laid around it afterwards.
    ToCanvas(obj, root, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, ch);
    const Vec2 centre = CanvasToScreen(*ch.canvas, ch.point);
    // A mirrored object has a negative scale, but its rectangle must keep a positive width and
    // height.
    float sx = std::fabs(ch.scaleX), sy = std::fabs(ch.scaleY), rot = ch.rotation;
    if (!ch.canvas->isScreenSpace()) {
        const Transform& ct = ch.canvas->transform();
        const Vec3 ls = ct.lossyScale();
        const float u = Camera::UnitsPerWorld();
        sx *= std::fabs(ls.x) * u;
        sy *= std::fabs(ls.y) * u;
        rot += ct.rotation();
    }
    const float w = r.width * sx, h = r.height * sy;
    out.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    out.scale = sy;
    out.rotation = rot;
}

Rect UiGeometry::ScreenRect(const GameObject* obj) {
    ScreenPlacement p;
    return Place(obj, p) ? p.rect : Rect{};
}

Vec2 UiGeometry::LocalToScreen(const GameObject* obj, Vec2 local) {
    Chain ch;
    if (!ToCanvas(obj, local, ch)) return {0, 0};
    return CanvasToScreen(*ch.canvas, ch.point);
}

}  // namespace engine
