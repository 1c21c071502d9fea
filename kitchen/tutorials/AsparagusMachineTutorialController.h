#pragma once
// Two dishes at once on a first play (the fry station's side and the grill's main dish): the order,
// the side station (a tap fills it), the holder, the main station once done, its topping, the side
// dish's plate once the side is done, then the main dish's plate; the last tap starts the loop.
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/IngredientHolder.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"

#include <array>

namespace jambry {

class AsparagusMachineTutorialController : public ScriptedTutorial {
public:
    // [0] order, [1] side station, [2] holder, [3] main station, [4] topping, [5] side plate,
    // [6] main plate.
    std::array<engine::Ref<engine::GameObject>, 7> tutorialPanels;
    engine::Ref<IngredientHolder> ingredientHolder;
    engine::Ref<Machine> machine;           // the main station
    engine::Ref<Machine> asparagusMachine;  // the side station
    engine::Ref<ToppingIngredient> ingredientTopping;
    engine::Ref<ServePlateController> FoodservePlate, asparagusServePlate;
    float startTime = 0;  // game time at which the side went in

    // The wait before the side plate's step: how far the side is from done (or past it), taken now.
    float AsparagusWait() const;

    void Start() override;
    void OnClickOrderTut();
    void OnclickAsparagusMachine();
    void OnClickHolderTut();
    void OnClickChickenMachineTut();
    void OnClickIngredientTut();
    void OnClickAsparagusFood();
    void OnClickFoodTut();
};

}  // namespace jambry
