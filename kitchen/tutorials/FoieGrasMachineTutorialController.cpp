/*
 * Chains four taps through tutorialPanels in index order: each handler checks TakeTap, works its
 * station if there is one, and passes the next panel to ShowAfter. The last handler serves the
 * plate, then starts the loop, and only then destroys the object.
 */
#include "kitchen/tutorials/FoieGrasMachineTutorialController.h"

#include "kitchen/tutorials/StationTutorialWait.h"

namespace jambry {

void FoieGrasMachineTutorialController::Start() {
    HoldBack();
    ShowAfter("orderTut", tutorialPanels[0], 1.0f, [this] { OnClickOrderTut(); });
}

void FoieGrasMachineTutorialController::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", tutorialPanels[0])) return;
    ShowAfter("holderTut", tutorialPanels[1], 0.25f, [this] { OnClickHolderTut(); });
}

void FoieGrasMachineTutorialController::OnClickHolderTut() {
    if (!TakeTap("OnClickHolderTut", tutorialPanels[1])) return;
    if (auto* h = ingredientHolder.get()) h->AddIngredient();
    // A missing machine gives id 0, so the wait can still be asked for and the chain goes on to
    // the station panel.
    const int id = machine ? machine->id : 0;
    ShowAfter("machineTut", tutorialPanels[2], StationTutorialWait::Of(id, 0.1f), [this] { OnClickMachineTut(); });
}

void FoieGrasMachineTutorialController::OnClickMachineTut() {
    if (!TakeTap("OnClickMachineTut", tutorialPanels[2])) return;
    if (auto* m = machine.get()) m->ServeFood();
    ShowAfter("foodTut", tutorialPanels[3], 0.2f, [this] { OnClickFoodTut(); });
}

void FoieGrasMachineTutorialController::OnClickFoodTut() {
    if (!TakeTap("OnClickFoodTut", tutorialPanels[3])) return;
    if (auto* p = servePlate.get()) p->ServeFood();
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
