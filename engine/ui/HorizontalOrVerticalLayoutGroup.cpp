/*
 * Lines children up along one axis without resizing them. PreferredSize sums their sizes along
 * that axis and takes the largest across it; Arrange uses the sum to align the whole block, then
 * walks a cursor from child to child. Across the axis each child is aligned by its own size.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>

namespace engine {

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    const auto& kids = LayoutChildren();
    for (auto* c : kids) {
        const Vec2 s = c->size();
        along += vertical_ ? s.y : s.x;
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    // The guard matters because size() is unsigned, and 0 - 1 would wrap to a huge gap count.
    if (!kids.empty()) along += spacing * static_cast<float>(kids.size() - 1);
    const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    return vertical_ ? Vec2{across + padX, along + padY} : Vec2{along + padX, across + padY};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    const Rect r = UiGeometry::LocalRect(gameObject());
    const float left = r.x + padding.left, bottom = r.y + padding.bottom;
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    // Called before the loops because it refills the same child buffer they iterate.
    const Vec2 need = PreferredSize();
    const float ax = AnchorX(childAlignment), ay = AnchorY(childAlignment);
    if (vertical_) {
        const float block = need.y - padding.top - padding.bottom;
        // Upper alignment (ay 1) starts at the top edge; lower (ay 0) drops by all the slack, so
        // inner height 300 and block 200 start 100 lower.
        float top = bottom + innerH - (innerH - block) * (1 - ay);
        for (auto* c : LayoutChildren()) {
            const Vec2 s = c->size();
            PlaceChild(c, left + (innerW - s.x) * ax, top - s.y);
            top -= s.y + spacing;
        }
    } else {
        const float block = need.x - padding.left - padding.right;
        float x = left + (innerW - block) * ax;
        for (auto* c : LayoutChildren()) {
            const Vec2 s = c->size();
            PlaceChild(c, x, bottom + (innerH - s.y) * ay);
            x += s.x + spacing;
        }
    }
}

}  // namespace engine
