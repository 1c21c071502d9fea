#pragma once
// A scroll view: drags on it (or on anything inside it) move `content` within `viewport`
// (this object's rectangle when unset), clamped to the content's edges.
// normalizedPosition: x 0 = content's left edge at the viewport's left, 1 = right edge at the right;
// y 0 = bottom edge at the bottom, 1 = top edge at the top. An axis whose content fits reads 0.
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    UiEvent<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    // A drag of delta screen units (called by Input).
    void OnDrag(Vec2 delta);

private:
    bool Bounds(Rect& contentScreen, Rect& viewScreen) const;
    void MoveContent(Vec2 screenDelta);
};

}  // namespace engine
