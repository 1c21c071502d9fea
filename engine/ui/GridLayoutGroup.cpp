/*
 * Lays the children out in cells of equal size. Columns settles the column count from the
 * constraint, PreferredSize turns it into the size of the block plus padding, and Arrange aligns
 * that block in the rectangle and places each child by its index. PreferredSize and Arrange must
 * use the same count, or the aligned block would not match the cells placed in it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

int GridLayoutGroup::Columns(int count) const {
    int cols = 1;
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            cols = std::max(1, constraintCount);
            break;
        case GridConstraint::FixedRowCount: {
            const int rows = std::max(1, constraintCount);
            // Rounds up so that no child is left over: 7 children in 3 rows give (7 + 2) / 3 = 3
            // columns.
            cols = (count + rows - 1) / rows;
            break;
        }
        case GridConstraint::Flexible: {
            const float inner = UiGeometry::RectSize(gameObject()).x - padding.left - padding.right;
            const float step = cellSize.x + spacing.x;
            // The last cell has no spacing after it, so one spacing is added before dividing:
            // inner 320, cells 100 and spacing 10 give 330 / 110 = 3.
            cols = step > 0 ? static_cast<int>(std::floor((inner + spacing.x) / step)) : 1;
            break;
        }
    }
    // Callers divide by the result, so it is at least 1 even with no children.
    return std::clamp(cols, 1, std::max(1, count));
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int n = static_cast<int>(LayoutChildren().size());
    const int cols = Columns(n), rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const float w = cols * cellSize.x + std::max(0, cols - 1) * spacing.x;
    const float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
    const Vec2 need = PreferredSize();
    const auto& kids = LayoutChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    const Vec2 groupSize = UiGeometry::RectSize(gameObject());
    const Rect r = UiGeometry::LocalRect(gameObject());
    const float innerW = r.width - padding.left - padding.right;
    const float innerH = r.height - padding.top - padding.bottom;
    const float blockW = need.x - padding.left - padding.right, blockH = need.y - padding.top - padding.bottom;
    const float x0 = r.x + padding.left + (innerW - blockW) * AnchorX(childAlignment);
    const float top = r.y + r.height - padding.top - (innerH - blockH) * (1 - AnchorY(childAlignment));
    const int cols = Columns(n);
    for (int i = 0; i < n; ++i) {
        RectTransform* c = kids[i];
        // Each child takes the cell's size.
        const Vec2 a0 = c->anchorMin(), a1 = c->anchorMax();
        // sizeDelta is the size beyond the anchors' span, so that span is subtracted: a child
        // stretched over a group 300 wide with cells of 100 gets -200. This comes before
        // PlaceChild, which reads the child's size.
        c->sizeDelta = {cellSize.x - groupSize.x * (a1.x - a0.x), cellSize.y - groupSize.y * (a1.y - a0.y)};
        const int col = i % cols, row = i / cols;
        PlaceChild(c, x0 + col * (cellSize.x + spacing.x), top - row * (cellSize.y + spacing.y) - cellSize.y);
    }
}

}  // namespace engine
