#pragma once
// Children in a grid of cellSize cells, filled row by row from the upper left; each child is
// resized to the cell. The column count is fixed by constraint, else as many as fit the width.
#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    Vec2 PreferredSize() const override;

protected:
    void Arrange() override;

private:
    int Columns(int count) const;
};

}  // namespace engine
