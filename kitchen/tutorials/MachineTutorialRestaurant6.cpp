/*
 * Extends the station lesson with a second customer. The base chain runs up to the plate, where
 * the overridden OnClickFoodTut serves the dish, activates the customer and continues with the
 * second set of panels instead of ending. The final tap restores direct tapping and starts the
 * loop.
 */
#include "kitchen/tutorials/MachineTutorialRestaurant6.h"

#include "engine/TapArea.h"

namespace jambry {

void MachineTutorialRestaurant6::SetTappable(engine::GameObject* obj, bool on) {
    if (!obj) return;
    for (auto* area : obj->GetComponentsInChildren<engine::TapArea>(true)) area->SetEnabled(on);
}

void MachineTutorialRestaurant6::OnClickHolderTut() {
    // Only the tap areas go off; the base handler still adds the ingredient by calling the holder
    // directly.
    if (auto* h = ingredientHolder.get()) SetTappable(h->gameObject(), false);
    MachineTutorialController::OnClickHolderTut();
}

// Does not call the base handler, which would start the loop and destroy the lesson before the
// second pass.
void MachineTutorialRestaurant6::OnClickFoodTut() {
    if (!TakeTap("OnClickFoodTut", tutorialPanels[4])) return;
    if (auto* p = servePlate.get()) p->ServeFood();
    if (auto* c = customerController.get()) c->gameObject()->SetActive(true);
    ShowAfter("orderTut_2", tutorialPanels_2[0], SecondCustomerWait, [this] { OnClickOrderTut_2(); });
}

void MachineTutorialRestaurant6::OnClickOrderTut_2() {
    if (!TakeTap("OnClickOrderTut_2", tutorialPanels_2[0])) return;
    ShowAfter("machineTut_2", tutorialPanels_2[1], 0.2f, [this] { OnClickMachineTut_2(); });
}

void MachineTutorialRestaurant6::OnClickMachineTut_2() {
    if (!TakeTap("OnClickMachineTut_2", tutorialPanels_2[1])) return;
    if (auto* m = mousseMachine.get()) m->FillIngredent();
    ShowAfter("foodTut_2", tutorialPanels_2[2], StationWait(mousseMachine.get(), 0.3f), [this] { OnClickFoodTut_2(); });
}

void MachineTutorialRestaurant6::OnClickFoodTut_2() {
    if (!TakeTap("OnClickFoodTut_2", tutorialPanels_2[2])) return;
    if (auto* p = mouseServePlate.get()) p->ServeFood();
    if (auto* m = mousseMachine.get()) SetTappable(m->gameObject(), true);
    if (auto* h = ingredientHolder.get()) SetTappable(h->gameObject(), true);
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
