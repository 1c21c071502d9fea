/*
 * Configures the shared batch cycle for a pot started by a tap and keeps its two skeletons in
 * step: the fill, idle and pause hooks each drive the main skeleton and then the body, when one is
 * set.
 */
#include "stations/CurryMachine.h"

#include <string>

namespace jambry {

namespace {
BatchTraits CurryTraits() {
    BatchTraits t;
    t.startedByTap = true;
    t.hold = BatchTraits::Hold::Short;
    t.readsUnlock = true;
    t.instantEffectRaised = true;
    return t;
}
}  // namespace

CurryMachine::CurryMachine() : BatchMachine(CurryTraits()) {}

void CurryMachine::ApplyStartupLook() {
    if (auto* b = machineBody.get()) b->SetMachineSkin(std::to_string(StationLevel()));
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

void CurryMachine::OnFillAnimation() {
    PlayAnim("lv1");
    if (auto* b = machineBody.get()) b->PlayAnimation("lv1", true);
}

void CurryMachine::OnIdleAnimation() {
    PlayAnim("idle", false);
    if (auto* b = machineBody.get()) b->PlayAnimation("idle", false);
}

// machineBody belongs to this class, so the base pause cannot reach it; without the second call
// the body would keep moving.
void CurryMachine::PauseAnimations() {
    BatchMachine::PauseAnimations();
    if (auto* b = machineBody.get()) b->Pause();
}

}  // namespace jambry
