#pragma once
// The burger's first play: the order, the patty tray (the grill fills), the grill once the patty
// is done (it goes onto the bun), then the plate with the burger; the last tap starts the level
// loop. The grill step waits the grill's full work time, Instant_Cook or not. A scene that has a
// bun overlay shows the bun step right after the order (the bun goes onto the plate first).
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/BunMachine.h"
#include "stations/IngredientHolder.h"
#include "stations/ServePlateController.h"

namespace jambry {

class BurgerTutorialController : public ScriptedTutorial {
public:
    static constexpr int BurgerDish = 2106;

    int dishId = BurgerDish;  // the dish taught, named by the first-serve event
    engine::Ref<engine::GameObject> orderTut, bunTut, steakTut, steakmachineTut, burgerTut;
    engine::Ref<BunMachine> bunMachine;
    engine::Ref<IngredientHolder> steakHolder;
    engine::Ref<Machine> steakMachine;
    engine::Ref<ServePlateController> servePlate;

    void Start() override;
    void OnClickOrderTut();
    void OnClickBunTut();
    void OnClickSteakTut();
    void OnClickSteakMachineTut();
    void OnClickBurgerTut();
};

}  // namespace jambry
