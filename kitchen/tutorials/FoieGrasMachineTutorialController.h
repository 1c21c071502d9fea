#pragma once
// A holder-fed station taught on its first play without a topping (the canapé board): the order,
// the holder, the station once it has done its work, then the plate; the last tap starts the loop.
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/IngredientHolder.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"

#include <array>

namespace jambry {

class FoieGrasMachineTutorialController : public ScriptedTutorial {
public:
    // [0] the order, [1] the holder, [2] the station, [3] the plate.
    std::array<engine::Ref<engine::GameObject>, 4> tutorialPanels;
    engine::Ref<IngredientHolder> ingredientHolder;
    engine::Ref<Machine> machine;
    engine::Ref<ServePlateController> servePlate;

    void Start() override;
    void OnClickOrderTut();
    void OnClickHolderTut();
    void OnClickMachineTut();
    void OnClickFoodTut();
};

}  // namespace jambry
