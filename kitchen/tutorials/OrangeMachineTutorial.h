#pragma once
// A station filled by a tap, taught on its first play (the orange press): the order, the station,
// then the dish once it has done its work; the last tap starts the level loop. A drink station
// without plates serves its drink itself.
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"

namespace jambry {

class OrangeMachineTutorial : public ScriptedTutorial {
public:
    engine::Ref<engine::GameObject> orderTutPanel, MachineTutPanel, FoodTutPanel;
    engine::Ref<jambry::Machine> Machine;
    engine::Ref<ServePlateController> servePlate;  // unset: the station serves

    void Start() override;
    void OnClickOrderTut();
    void OnClickMachineTut();
    void OnClickFoodTut();
};

}  // namespace jambry
