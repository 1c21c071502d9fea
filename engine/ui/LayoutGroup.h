#pragma once
// Base of the layout groups: places the active children with a RectTransform inside this object's
// rectangle, on enable, on Rebuild() and in every LateUpdate.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/TextAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void Rebuild();
    // Size the children need, padding included (after the last Rebuild inputs).
    virtual Vec2 PreferredSize() const = 0;

    void OnEnable() override { Rebuild(); }
    void LateUpdate() override { Rebuild(); }

protected:
    // The active children with a rect transform, in sibling order, in a buffer kept from call to
    // call (valid until the next call), so a frame's layout allocates nothing.
    const std::vector<RectTransform*>& LayoutChildren() const;
    // Places child so that its rectangle's lower-left corner is at (x, y) in this object's space.
    static void PlaceChild(RectTransform* child, float x, float y);
    virtual void Arrange() = 0;

private:
    mutable std::vector<RectTransform*> kids_;
};

}  // namespace engine
