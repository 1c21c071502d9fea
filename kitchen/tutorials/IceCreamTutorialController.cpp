/*
 * Chains the lesson's three panels: each tap handler returns unless TakeTap accepts the tap, then
 * schedules the next panel, so a refused tap neither works a station nor advances. The last
 * handler starts the level loop and destroys the lesson.
 */
#include "kitchen/tutorials/IceCreamTutorialController.h"

#include "kitchen/tutorials/StationTutorialWait.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <string>

namespace jambry {

void IceCreamTutorialController::Start() {
    HoldBack();
    ShowAfter("orderTut", orderTut, 1.0f, [this] { OnClickOrderTut(); });
}

void IceCreamTutorialController::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", orderTut)) return;
    ShowAfter("iceCreamMachineTut", iceCreamMachineTut, 0.1f, [this] { OnClickIceCreamMachineTut(); });
}

void IceCreamTutorialController::OnClickIceCreamMachineTut() {
    if (!TakeTap("OnClickIceCreamMachineTut", iceCreamMachineTut)) return;
    if (auto* m = iceCreamMachine.get()) m->FillIngredent();
    // An unset machine gives id 0, so the plate step is still scheduled.
    const int id = iceCreamMachine ? iceCreamMachine->id : 0;
    ShowAfter("iceCreamTut", iceCreamTut, StationTutorialWait::Of(id, 0.25f), [this] { OnClickIceCreamTut(); });
}

void IceCreamTutorialController::OnClickIceCreamTut() {
    if (!TakeTap("OnClickIceCreamTut", iceCreamTut)) return;
    if (auto* p = servePlate.get()) p->ServeFood();
    // Logged even when servePlate is unset.
    platform::Services::analytics().LogEvent("tut_food_first_time", {{std::to_string(IceCreamDish), 1}});
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
