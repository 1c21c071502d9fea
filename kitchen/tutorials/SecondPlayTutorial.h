/*
 * Declares a chain of tap handlers paced by two private coroutines, with references to the
 * overlays and kitchen objects they act on; the base class supplies the freeze, the back lock and
 * the check of a tap.
 */
#pragma once
// Level 1-2 taught with one customer: bread, the station, the jam topping, then the served dish
// starts the level loop.
#include "engine/Object.h"
#include "kitchen/CustomerController.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/IngredientHolder.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"

namespace jambry {

class SecondPlayTutorial : public ScriptedTutorial {
public:
    // An empty overlay does not break the chain, since its step runs the tap at once; waitTut is
    // instead shown and hidden by a timer.
    engine::Ref<engine::GameObject> orderTut, breadTut, breadMachineTut, waitTut, jamTut, sandwichJamTut;
    engine::Ref<IngredientHolder> breadHolder;
    engine::Ref<Machine> breadMachine;
    engine::Ref<ToppingIngredient> jamTopping;
    engine::Ref<ServePlateController> servePlate;
    // Taken off customerFactory's active list and hidden when the lesson begins.
    engine::Ref<CustomerController> customer2;
    engine::Ref<CustomerFactory> customerFactory;
    engine::Ref<engine::GameObject> firstTut;

    void Start() override;

    void OnClickOrderTut();
    void OnClickBreadTut();
    void OnClickBreadMachineTut();
    void OnClickJamTut();
    void OnClickSandwichJameTut();

private:
    engine::Routine Begin();
    engine::Routine DelayBreadMachineTut();
};

}  // namespace jambry
