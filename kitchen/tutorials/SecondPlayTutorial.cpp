/*
 * Leads the player through one dish by a chain of taps. Start decides whether the lesson applies
 * and clears the scene for it; from then on a handler checks its tap with TakeTap, performs the
 * kitchen action and schedules the next overlay. The last tap starts the level loop and destroys
 * the tutorial object.
 */
#include "kitchen/tutorials/SecondPlayTutorial.h"

#include "core/DataController.h"
#include "engine/Log.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/tutorials/FirstPlayTutorial.h"

#include <algorithm>

namespace jambry {

void SecondPlayTutorial::Start() {
    const LevelData& level = CurrentLevel::Get();
    auto* dc = DataController::Instance.get();
    // A saved state other than 0 for level 1-2 means no lesson; without a DataController the state
    // is not checked and the lesson runs.
    if (level.chapter != 1 || level.id != 2 || (dc && dc->GetLevelState(1, 2) != 0)) return;
    if (auto* other = firstTut.get()) other->SetActive(false);
    if (auto* c = customer2.get()) {
        // The customer leaves the factory's active list before being hidden, so the list does not
        // go on counting someone who is off the screen.
        if (auto* f = customerFactory.get())
            std::erase_if(f->activeCustomers, [c](const engine::Ref<CustomerController>& a) { return a.get() == c; });
        c->gameObject()->SetActive(false);
    }
    HoldBack();
    StartRoutine(Begin());
}

engine::Routine SecondPlayTutorial::Begin() {
    co_await engine::WaitForSeconds(0.5f);
    HoldBack();  // the level scene's start forgets earlier holds
    ShowAfter("DelayBreadTut", breadTut, 0, [this] { OnClickBreadTut(); });
}

void SecondPlayTutorial::OnClickOrderTut() {
    if (!TakeTap("OnClickOrderTut", orderTut)) return;
    ShowAfter("DelayBreadTut", breadTut, 0, [this] { OnClickBreadTut(); });
}

void SecondPlayTutorial::OnClickBreadTut() {
    if (!TakeTap("OnClickBreadTut", breadTut)) return;
    if (auto* h = breadHolder.get()) h->AddIngredient();
    else engine::Log::Warning("SecondPlayTutorial: no bread holder");
    StartRoutine(DelayBreadMachineTut());
}

// waitTut has no tap: it stays up for BreadWait game seconds, with the freeze of the bread step
// already released, then gives way to the machine step.
engine::Routine SecondPlayTutorial::DelayBreadMachineTut() {
    if (auto* w = waitTut.get()) w->SetActive(true);
    co_await engine::WaitForSeconds(FirstPlayTutorial::BreadWait);
    if (auto* w = waitTut.get()) w->SetActive(false);
    ShowAfter("breadMachineTut", breadMachineTut, 0, [this] { OnClickBreadMachineTut(); });
}

void SecondPlayTutorial::OnClickBreadMachineTut() {
    if (!TakeTap("OnClickBreadMachineTut", breadMachineTut)) return;
    if (auto* m = breadMachine.get()) m->ServeFood();
    ShowAfter("DelayJamTut", jamTut, 0.25f, [this] { OnClickJamTut(); });
}

void SecondPlayTutorial::OnClickJamTut() {
    if (!TakeTap("OnClickJamTut", jamTut)) return;
    if (auto* t = jamTopping.get()) t->AddIngredient();
    ShowAfter("DelaySandwichJamTut", sandwichJamTut, 0.25f, [this] { OnClickSandwichJameTut(); });
}

void SecondPlayTutorial::OnClickSandwichJameTut() {
    if (!TakeTap("OnClickSandwichJameTut", sandwichJamTut)) return;
    if (auto* p = servePlate.get()) p->ServeFood();
    StartLoop();
    engine::Destroy(gameObject());
}

}  // namespace jambry
