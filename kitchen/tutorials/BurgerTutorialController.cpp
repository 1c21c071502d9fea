/*
 * Teaches one burger through a chain of panels, where each accepted tap performs the kitchen
 * action and schedules the next step. The bun step is optional, and both branches meet again at
 * the patty tray. The grill step is timed from the station's work time, while the others use short
 * fixed delays. The final tap serves the plate, logs the event, starts the loop and removes the
 * tutorial.
 */
#include "kitchen/tutorials/BurgerTutorialController.h"

#include "kitchen/tutorials/StationTutorialWait.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <string>

namespace jambry {

void BurgerTutorialController::Start() {
    HoldBack();
    ShowAfter("orderTut", orderTut, 1.0f, [this] { OnClickOrderTut(); });
}

void BurgerTutorialController::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", orderTut)) return;
    // Whether the bun overlay is set picks the branch; without it the chain goes straight to the
    // patty tray and bunMachine is not used.
    if (bunTut) ShowAfter("bunTut", bunTut, 0.25f, [this] { OnClickBunTut(); });
    else ShowAfter("steakTut", steakTut, 0.25f, [this] { OnClickSteakTut(); });
}

void BurgerTutorialController::OnClickBunTut() {
    if (!TakeTap("OnClickBunTut", bunTut)) return;
    if (auto* b = bunMachine.get()) b->ServeFood();
    ShowAfter("steakTut", steakTut, 0.25f, [this] { OnClickSteakTut(); });
}

void BurgerTutorialController::OnClickSteakTut() {
    if (!TakeTap("OnClickSteakTut", steakTut)) return;
    if (auto* h = steakHolder.get()) h->AddIngredient();
    // The extra 0.1 seconds puts the panel just after the patty is done: a work time of 4 gives a
    // wait of 4.1.
    const float wait = StationTutorialWait::WorkTime(steakMachine ? steakMachine->id : 0) + 0.1f;
    ShowAfter("steakmachineTut", steakmachineTut, wait, [this] { OnClickSteakMachineTut(); });
}

void BurgerTutorialController::OnClickSteakMachineTut() {
    if (!TakeTap("OnClickSteakMachineTut", steakmachineTut)) return;
    if (auto* m = steakMachine.get()) m->ServeFood();
    ShowAfter("burgerTut", burgerTut, 0.25f, [this] { OnClickBurgerTut(); });
}

void BurgerTutorialController::OnClickBurgerTut() {
    if (!TakeTap("OnClickBurgerTut", burgerTut)) return;
    if (auto* p = servePlate.get()) p->ServeFood();
    // The dish id is the parameter's name, not its value, so the default dish is logged as "2106"
    // with the value 1.
    platform::Services::analytics().LogEvent("tut_food_first_time", {{std::to_string(dishId), 1}});
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
