#pragma once
// The plate on which a raw pizza is assembled: a tap puts the pizza into its oven when the oven
// takes it; a second refused tap within 0.25 s throws the pizza away.
#include "engine/Math.h"
#include "engine/Object.h"
#include "stations/PizzaMachine.h"
#include "stations/ServePlateController.h"

namespace jambry {

class PizzaPlate : public ServePlateController {
public:
    engine::Ref<PizzaMachine> pizzaMachine;
    float clickTimeStamp = 0;
    engine::Vec3 originPositions;

    void Start() override;
    void OnSelect(int finger = 0) override;
    void Pulse() override { ServePlateController::Pulse(); }
};

}  // namespace jambry
