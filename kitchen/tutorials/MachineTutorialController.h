#pragma once
// A station taught on the first play of a level: the order, the ingredient holder, the station, an
// optional topping and the plate, one overlay at a time; the last tap starts the level loop.
#include "engine/Object.h"
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/IngredientHolder.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"
#include "stations/ToppingIngredient.h"

#include <array>

namespace jambry {

class MachineTutorialController : public ScriptedTutorial {
public:

    // [0] the order, [1] the holder, [2] the station, [3] the topping, [4] the plate.
    std::array<engine::Ref<engine::GameObject>, 5> tutorialPanels;
    engine::Ref<IngredientHolder> ingredientHolder;
    engine::Ref<Machine> machine;
    engine::Ref<ToppingIngredient> ingredientTopping;  // unset: no topping step
    engine::Ref<ServePlateController> servePlate;

    // The station's work time for this player plus margin; 0.2 s while Instant_Cook is active.
    static float StationWait(const Machine* station, float margin);

    void Start() override;
    void OnClickOrderTut();
    virtual void OnClickHolderTut();
    void OnClickMachineTut();
    void OnClickIngredientTut();
    virtual void OnClickFoodTut();

private:
    engine::Routine Begin();
};

}  // namespace jambry
