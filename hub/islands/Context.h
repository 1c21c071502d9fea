#pragma once
// The islands carousel's shared selection: the selected island (-1 for none) and the tap event of
// its cells.
#include <functional>

namespace jambry {

struct Context {
    int SelectedIndex = -1;
    std::function<void(int)> OnCellClicked;
};

}  // namespace jambry
