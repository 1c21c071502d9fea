/*
 * Walks the player through two dishes cooked side by side, one tap per panel. Each handler claims
 * its tap, performs the station's action itself and schedules the next panel together with the
 * next handler, so the steps form a chain. The time at which the side station was filled is
 * carried across the steps and later decides how long the side plate's panel waits. The last
 * handler starts the loop and removes the tutorial.
 */
#include "kitchen/tutorials/AsparagusMachineTutorialController.h"

#include "engine/Time.h"
#include "kitchen/tutorials/StationTutorialWait.h"

#include <cmath>

namespace jambry {

void AsparagusMachineTutorialController::Start() {
    HoldBack();
    ShowAfter("orderTut", tutorialPanels[0], 1.0f, [this] { OnClickOrderTut(); });
}

void AsparagusMachineTutorialController::OnClickOrderTut() {
    // A tap that TakeTap refuses ends here, so it neither acts on a station nor schedules another
    // panel; the later handlers open the same way.
    if (!TakeTap("OnClickOrderTut", tutorialPanels[0])) return;
    ShowAfter("asparagusMachineTut", tutorialPanels[1], 0.1f, [this] { OnclickAsparagusMachine(); });
}

void AsparagusMachineTutorialController::OnclickAsparagusMachine() {
    if (!TakeTap("OnclickAsparagusMachine", tutorialPanels[1])) return;
    startTime = static_cast<float>(engine::Time::time());
    // A station that is not set skips only its action; the next panel is still scheduled, so the
    // chain goes on.
    if (auto* m = asparagusMachine.get()) m->FillIngredent();
    ShowAfter("holderTut", tutorialPanels[2], 0.25f, [this] { OnClickHolderTut(); });
}

void AsparagusMachineTutorialController::OnClickHolderTut() {
    if (!TakeTap("OnClickHolderTut", tutorialPanels[2])) return;
    if (auto* h = ingredientHolder.get()) h->AddIngredient();
    // Id 0 stands for a station that is not set, here and in AsparagusWait.
    const int id = machine ? machine->id : 0;
    ShowAfter("chickenMachineTut", tutorialPanels[3], StationTutorialWait::Of(id, 0.5f), [this] { OnClickChickenMachineTut(); });
}

void AsparagusMachineTutorialController::OnClickChickenMachineTut() {
    if (!TakeTap("OnClickChickenMachineTut", tutorialPanels[3])) return;
    if (auto* m = machine.get()) m->ServeFood();
    ShowAfter("ingredientTut", tutorialPanels[4], 0.25f, [this] { OnClickIngredientTut(); });
}

float AsparagusMachineTutorialController::AsparagusWait() const {
    const float work = StationTutorialWait::WorkTime(asparagusMachine ? asparagusMachine->id : 0);
    // The distance counts in both directions. With a start at 10, a work time of 5 and a tap at
    // 12, t is 3 and the wait 3.3 seconds; a tap at 17 gives t = 2 and a wait of 2.3. Under
    // instant cooking the wait is 0.2 whatever the time.
    const float t = std::fabs(static_cast<float>(engine::Time::time()) - (startTime + work));
    return 0.1f + (StationTutorialWait::InstantCookActive() ? 0.1f : t + 0.2f);
}

void AsparagusMachineTutorialController::OnClickIngredientTut() {
    if (!TakeTap("OnClickIngredientTut", tutorialPanels[4])) return;
    if (auto* t = ingredientTopping.get()) t->AddIngredient();
    // The wait is worked out at this tap, as an argument of the call, not when the panel appears.
    ShowAfter("asparagusFoodTut", tutorialPanels[5], AsparagusWait(), [this] { OnClickAsparagusFood(); });
}

void AsparagusMachineTutorialController::OnClickAsparagusFood() {
    if (!TakeTap("OnClickAsparagusFood", tutorialPanels[5])) return;
    if (auto* p = asparagusServePlate.get()) p->ServeFood();
    ShowAfter("foodTut", tutorialPanels[6], 0.1f, [this] { OnClickFoodTut(); });
}

void AsparagusMachineTutorialController::OnClickFoodTut() {
    if (!TakeTap("OnClickFoodTut", tutorialPanels[6])) return;
    if (auto* p = FoodservePlate.get()) p->ServeFood();
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
