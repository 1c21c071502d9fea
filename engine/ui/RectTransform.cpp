/*
 * Converts between localPosition, which is what is stored, and anchoredPosition, which is derived
 * from it through AnchorReference. That reference depends on the anchors, the pivot and the
 * parent's size, so setters that change anchors or pivot read the anchored position first and
 * write it back afterwards. Sizes and rectangles are left to UiGeometry.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

RectTransform* RectTransform::Place(GameObject* obj, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition,
                                    Vec2 sizeDelta, Vec2 pivot) {
    auto* rt = obj->GetComponent<RectTransform>();
    if (!rt) rt = obj->AddComponent<RectTransform>();
    rt->anchorMin_ = anchorMin;
    rt->anchorMax_ = anchorMax;
    rt->pivot_ = pivot;
    rt->sizeDelta = sizeDelta;
    // Comes last because the reference point is computed from the anchors and pivot set above.
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
}

Vec2 RectTransform::AnchorReference() const {
    const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    // Without a parent the reference is the origin, and anchoredPosition equals localPosition.
    if (!parent) return {0, 0};
    const Vec2 pp = UiGeometry::Pivot(parent);
    // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.5 give 0.5, the
    // parent's middle.
    const Vec2 ref{Lerp(anchorMin_.x, anchorMax_.x, pivot_.x), Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
    const Vec2 off{ref.x - pp.x, ref.y - pp.y};
    // The usual case, a reference point on the parent's pivot, needs no parent size: the size is
    // found by a walk up to the canvas, which building a tree of many objects would pay per object.
    if (off.x == 0 && off.y == 0) return {0, 0};
    const Vec2 size = UiGeometry::RectSize(parent);
    // Turns the parent fraction into units: a reference at 1, a parent pivot of 0.5 and a width of
    // 200 give 100.
    return {off.x * size.x, off.y * size.y};
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3 lp = gameObject()->transform().localPosition;
    const Vec2 ref = AnchorReference();
    return {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    const Vec2 ref = AnchorReference();
    Vec3& lp = gameObject()->transform().localPosition;
    lp.x = ref.x + v.x;
    lp.y = ref.y + v.y;
}

void RectTransform::SetAnchorMin(Vec2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vec2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Must be read before the anchors change, since the old reference is needed; localPosition
    // then moves by the difference between the two references.
    const Vec2 ap = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(ap);
}

void RectTransform::SetPivot(Vec2 v) {
    const Vec2 ap = anchoredPosition();
    pivot_ = v;
    SetAnchoredPosition(ap);
}

Rect RectTransform::rect() const { return UiGeometry::LocalRect(gameObject()); }

Vec2 RectTransform::size() const { return UiGeometry::RectSize(gameObject()); }

}  // namespace engine
