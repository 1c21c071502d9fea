#pragma once
// The new-dish explanation at a customer's first order of a dish; the template decides whether it
// is a dish (CommonFoodTutorialPanel) or a drink (WaterFoodTutorialPanel).
#include "engine/Object.h"
#include "kitchen/tutorials/TutorialOverlay.h"

#include <string>

namespace jambry {

class FoodTutorialPanel : public TutorialOverlay {
public:
    static constexpr float CloseDelay = 0.1f;  // game seconds from the tap to the overlay's end

    std::string popUpClip;
    engine::Ref<engine::GameObject> mask;

    // A copy of the template with its opening over maskPos (the ordered dish's icon).
    static FoodTutorialPanel* Spawn(const engine::Template& overlay, engine::Vec3 maskPos);
    virtual void Init(engine::Vec3 maskPos) = 0;
    virtual void OnClick() = 0;
};

}  // namespace jambry
