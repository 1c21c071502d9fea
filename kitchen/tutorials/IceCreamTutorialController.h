#pragma once
// The ice-cream machine's first play: the order, the machine (a tap fills it), then the plate once
// it has done its work; the last tap starts the level loop.
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/IceCreamMachine.h"
#include "stations/ServePlateController.h"

namespace jambry {

class IceCreamTutorialController : public ScriptedTutorial {
public:
    static constexpr int IceCreamDish = 3112;  // the event parameter of its first serve

    engine::Ref<engine::GameObject> orderTut, iceCreamMachineTut, iceCreamTut;
    engine::Ref<IceCreamMachine> iceCreamMachine;
    engine::Ref<ServePlateController> servePlate;

    void Start() override;
    void OnClickOrderTut();
    void OnClickIceCreamMachineTut();
    void OnClickIceCreamTut();
};

}  // namespace jambry
