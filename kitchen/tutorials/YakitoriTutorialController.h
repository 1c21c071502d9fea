#pragma once
// The yakitori grill's first play: the order, the skewer tray (the grill fills), then the plate of
// grilled skewers once the grill has done its work; the last tap starts the level loop.
#include "kitchen/tutorials/ScriptedTutorial.h"
#include "stations/IngredientHolder.h"
#include "stations/ServePlateController.h"

namespace jambry {

class YakitoriTutorialController : public ScriptedTutorial {
public:
    int machineId = 0;  // the station whose work time the plate step waits
    engine::Ref<engine::GameObject> orderTutPanel, IngredientHolderTutPanel, FoodTutPanel;
    engine::Ref<IngredientHolder> ingredientHolder;
    engine::Ref<ServePlateController> servePlate;

    void Start() override;
    void OnClickOrderTut();
    void OnClickHolderTut();
    void OnClickFoodTut();
};

}  // namespace jambry
