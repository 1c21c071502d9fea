/*
 * Runs the station lesson as a chain of taps. Begin shows the first panel, and each handler passes
 * TakeTap, performs the real station action where there is one and schedules the next panel.
 * References to stations may be unset: the action is then skipped and the chain goes on.
 */
#include "kitchen/tutorials/MachineTutorialController.h"

#include "engine/Log.h"
#include "kitchen/tutorials/StationTutorialWait.h"

namespace jambry {

float MachineTutorialController::StationWait(const Machine* station, float margin) {
    return StationTutorialWait::Of(station ? station->id : 0, margin);
}

void MachineTutorialController::Start() {
    HoldBack();
    StartRoutine(Begin());
}

engine::Routine MachineTutorialController::Begin() {
    co_await engine::WaitForSeconds(2.0f);
    HoldBack();  // the level scene's start forgets earlier holds
    // The hub's level detail and its hint hand live in another scene; nothing to switch off here.
    ShowAfter("orderTut", tutorialPanels[0], 0, [this] { OnClickOrderTut(); });
}

void MachineTutorialController::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", tutorialPanels[0])) return;
    ShowAfter("holderTut", tutorialPanels[1], 0.25f, [this] { OnClickHolderTut(); });
}

void MachineTutorialController::OnClickHolderTut() {
    if (!TakeTap("OnClickHolderTut", tutorialPanels[1])) return;
    if (auto* h = ingredientHolder.get()) h->AddIngredient();
    // The wait covers the station's work time plus 0.1 s, so the dish is done before the panel
    // asks for it to be served.
    ShowAfter("machineTut", tutorialPanels[2], StationWait(machine.get(), 0.1f), [this] { OnClickMachineTut(); });
}

void MachineTutorialController::OnClickMachineTut() {
    if (!TakeTap("OnClickMachineTut", tutorialPanels[2])) return;
    if (auto* m = machine.get()) m->ServeFood();
    // With a topping, panel 3 follows after 0.25 s and its tap leads to panel 4; without one,
    // panel 4 follows directly after 0.1 s.
    if (ingredientTopping)
        ShowAfter("ingredientTut", tutorialPanels[3], 0.25f, [this] { OnClickIngredientTut(); });
    else
        ShowAfter("foodTut", tutorialPanels[4], 0.1f, [this] { OnClickFoodTut(); });
}

void MachineTutorialController::OnClickIngredientTut() {
    if (!TakeTap("OnClickIngredientTut", tutorialPanels[3])) return;
    if (auto* t = ingredientTopping.get()) t->AddIngredient();
    ShowAfter("foodTut", tutorialPanels[4], 0.1f, [this] { OnClickFoodTut(); });
}

// Virtual, so the callbacks above reach an override. One that adds further steps must call
// StartLoop and destroy the object itself at its own end.
void MachineTutorialController::OnClickFoodTut() {
    if (!TakeTap("OnClickFoodTut", tutorialPanels[4])) return;
    if (auto* p = servePlate.get()) p->ServeFood();
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
