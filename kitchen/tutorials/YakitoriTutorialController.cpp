/*
 * Chains three prompts, each shown after a delay and each naming the handler for its tap. A
 * handler goes on only if TakeTap accepts the tap; it then does its station work, if it has any,
 * and schedules the next prompt.
 */
#include "kitchen/tutorials/YakitoriTutorialController.h"

#include "kitchen/tutorials/StationTutorialWait.h"

namespace jambry {

void YakitoriTutorialController::Start() {
    HoldBack();
    ShowAfter("orderTutPanel", orderTutPanel, 1.0f, [this] { OnClickOrderTut(); });
}

void YakitoriTutorialController::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", orderTutPanel)) return;
    ShowAfter("IngredientHolderTutPanel", IngredientHolderTutPanel, 0.1f, [this] { OnClickHolderTut(); });
}

void YakitoriTutorialController::OnClickHolderTut() {
    if (!TakeTap("OnClickHolderTut", IngredientHolderTutPanel)) return;
    if (auto* h = ingredientHolder.get()) h->AddIngredient();
    // With a work time of 4 s the plate prompt waits 4.25 s, or 0.2 s under the instant booster.
    ShowAfter("FoodTutPanel", FoodTutPanel, StationTutorialWait::Of(machineId, 0.25f), [this] { OnClickFoodTut(); });
}

void YakitoriTutorialController::OnClickFoodTut() {
    if (!TakeTap("OnClickFoodTut", FoodTutPanel)) return;
    if (auto* p = servePlate.get()) p->ServeFood();
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
