#pragma once
// The rectangle of a UI object, placed against its parent's rectangle by anchors and a pivot.
//
// Units are canvas units: a screen canvas is 1080 x 1920 (portrait), its origin at the centre.
// The object's Transform::localPosition is the position of its pivot relative to the parent's
// pivot, so moving or tweening localPosition moves the UI object; anchoredPosition is the same
// position measured from the anchor reference point and is derived from it. Changing anchors or
// the pivot keeps anchoredPosition. An object under a canvas without a RectTransform behaves as a
// container that fills its parent.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    // Gets or adds the RectTransform of obj and places it (a convenience for builders).
    static RectTransform* Place(GameObject* obj, Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition,
                                Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f});
    // Centre-anchored, at pos with size.
    static RectTransform* Place(GameObject* obj, Vec2 pos, Vec2 size) {
        return Place(obj, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
    // Stretched over the whole parent.
    static RectTransform* Stretch(GameObject* obj) { return Place(obj, {0, 0}, {1, 1}, {0, 0}, {0, 0}); }

    // Size beyond the anchors' span of the parent (the whole size when both anchors are equal).
    Vec2 sizeDelta{100, 100};

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);

    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);

    // The rectangle in the object's own space (x, y: lower-left corner relative to the pivot).
    Rect rect() const;
    Vec2 size() const;  // rect().width, rect().height

private:
    Vec2 AnchorReference() const;  // anchor reference point in the parent's space
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
