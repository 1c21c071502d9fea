#pragma once
// Children in one row (horizontal) or one column (vertical, top to bottom), each keeping its size,
// `spacing` apart; the block is aligned by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    Vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void Arrange() override;

private:
    bool vertical_;
};

}  // namespace engine
