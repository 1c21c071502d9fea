/*
 * Teaches a tap-filled station in three panels, each handler scheduling the next once TakeTap
 * accepts the tap. The last tap serves, starts the level loop and destroys the lesson.
 */
#include "kitchen/tutorials/OrangeMachineTutorial.h"

#include "kitchen/tutorials/StationTutorialWait.h"

namespace jambry {

void OrangeMachineTutorial::Start() {
    HoldBack();
    ShowAfter("orderTutPanel", orderTutPanel, 1.0f, [this] { OnClickOrderTut(); });
}

void OrangeMachineTutorial::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", orderTutPanel)) return;
    ShowAfter("MachineTutPanel", MachineTutPanel, 0.1f, [this] { OnClickMachineTut(); });
}

void OrangeMachineTutorial::OnClickMachineTut() {
    if (!TakeTap("OnClickMachineTut", MachineTutPanel)) return;
    if (auto* m = Machine.get()) m->FillIngredent();
    // An unset station gives id 0, so the dish panel is still scheduled.
    const int id = Machine ? Machine->id : 0;
    ShowAfter("FoodTutPanel", FoodTutPanel, StationTutorialWait::Of(id, 0.25f), [this] { OnClickFoodTut(); });
}

void OrangeMachineTutorial::OnClickFoodTut() {
    if (!TakeTap("OnClickFoodTut", FoodTutPanel)) return;
    // A set plate takes precedence; the station serves only without one.
    if (auto* p = servePlate.get()) p->ServeFood();
    else if (auto* m = Machine.get()) m->ServeFood();
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
