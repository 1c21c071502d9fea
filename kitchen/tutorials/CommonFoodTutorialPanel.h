#pragma once
// The new-dish explanation of a dish: a tap unfreezes the level and closes it.
#include "kitchen/tutorials/FoodTutorialPanel.h"

namespace jambry {

class CommonFoodTutorialPanel : public FoodTutorialPanel {
public:
    void Init(engine::Vec3 maskPos) override;
    void OnClick() override;
};

}  // namespace jambry
