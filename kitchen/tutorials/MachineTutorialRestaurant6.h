#pragma once
// Restaurant 6's first play: the general station lesson on the waffle iron, then a second pass on
// a station filled by a tap (the mousse machine) for a second customer who walks in 4 s after the
// first dish. The ingredient holder cannot be tapped directly from its step until the last tap,
// which starts the level loop.
#include "kitchen/CustomerController.h"
#include "kitchen/tutorials/MachineTutorialController.h"

namespace jambry {

class MachineTutorialRestaurant6 : public MachineTutorialController {
public:
    static constexpr float SecondCustomerWait = 4.0f;

    // [0] the second order, [1] the second station, [2] the second plate.
    std::array<engine::Ref<engine::GameObject>, 3> tutorialPanels_2;
    engine::Ref<Machine> mousseMachine;
    engine::Ref<ServePlateController> mouseServePlate;
    engine::Ref<CustomerController> customerController;  // inactive until the first dish is served

    void OnClickHolderTut() override;
    void OnClickFoodTut() override;
    void OnClickOrderTut_2();
    void OnClickMachineTut_2();
    void OnClickFoodTut_2();

private:
    static void SetTappable(engine::GameObject* obj, bool on);
};

}  // namespace jambry
