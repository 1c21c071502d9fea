/*
 * Leads the player through three serves in a row and then shows the combo panel. Start opens the
 * chain through Begin, which waits for the scene to settle; from there each accepted tap serves
 * one item and schedules the next panel. The serves follow one another at quarter-second delays,
 * and the combo panel comes half a second after the last. The final tap logs completion and starts
 * the loop.
 */
#include "kitchen/tutorials/ComboTutorialController.h"

#include "kitchen/LevelSeams.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

void ComboTutorialController::Start() {
    HoldBack();
    StartRoutine(Begin());
}

engine::Routine ComboTutorialController::Begin() {
    co_await engine::WaitForSeconds(0.7f);
    HoldBack();  // the level scene's start forgets earlier holds
    // No further delay is needed here, as Begin has already waited 0.7 seconds.
    ShowAfter("characterTutorial", characterTutorial, 0, [this] { OnClickCharacterTut(); });
    // The log hook may be unset, so it is tested before the call; the matching step 9 is logged at
    // the last tap.
    if (const auto& log = LevelSeams::Get().funnelLog) log("Level 1&2", 8, "Tut combo begin");
}

void ComboTutorialController::OnClickCharacterTut() {
    if (!TakeTap("OnClickCharacterTut", characterTutorial)) return;
    // By far the longest pause of the chain: the first serve is offered 5.5 seconds after this
    // tap.
    ShowAfter("DelayActiveCoffee", coffeTutorial, 5.5f, [this] { OnClickCoffeCup(); });
}

void ComboTutorialController::OnClickCoffeCup() {
    if (!TakeTap("OnClickCoffeCup", coffeTutorial)) return;
    if (auto* c = coktailPlate.get()) c->ServeFood();
    ShowAfter("DelayActiveBreadTut", breadTutorial, 0.25f, [this] { OnClickBread(); });
}

void ComboTutorialController::OnClickBread() {
    if (!TakeTap("OnClickBread", breadTutorial)) return;
    if (auto* p = breadPlate.get()) p->ServeFood();
    ShowAfter("DelayActiveBreadJam", jamTutorial, 0.25f, [this] { OnClickBreadJam(); });
}

void ComboTutorialController::OnClickBreadJam() {
    if (!TakeTap("OnClickBreadJam", jamTutorial)) return;
    if (auto* p = jamPlate.get()) p->ServeFood();
    ShowAfter("DelayActiveComboTut", comboTutorial, 0.5f, [this] { OnClickComboTut(); });
}

void ComboTutorialController::OnClickComboTut() {
    if (!TakeTap("OnClickComboTut", comboTutorial)) return;
    // Logged after TakeTap has accepted the tap, so a refused one does not count as a completed
    // tutorial.
    if (const auto& log = LevelSeams::Get().funnelLog) log("Level 1&2", 9, "Tut combo complete");
    platform::Services::analytics().LogEvent("tut_first_combo");
    // StartLoop is still called on this object afterwards, so the order counts on Destroy leaving
    // it alive until the handler returns.
    engine::Destroy(gameObject());
    StartLoop();
}

}  // namespace jambry
