#pragma once
// The new-dish explanation of a drink: a tap unfreezes the level, has the drink station serve its
// finished drink 0.1 s later and closes 0.1 s after that. It leaves the back key as it was.
#include "engine/Routine.h"
#include "kitchen/tutorials/FoodTutorialPanel.h"

namespace jambry {

class WaterFoodTutorialPanel : public FoodTutorialPanel {
public:
    void Init(engine::Vec3 maskPos) override;
    void OnClick() override;

private:
    engine::Routine ServeAndClose();
};

}  // namespace jambry
