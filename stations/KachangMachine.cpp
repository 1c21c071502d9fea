/*
 * Adapts the automatic cycle to a station with two skeletons: their skins come from two separate
 * levels, while the fill and idle animations are started on both together.
 */
#include "stations/KachangMachine.h"

#include <string>

namespace jambry {

namespace {
AutoCycleTraits KachangTraits() {
    AutoCycleTraits t;
    t.instantEffectRaised = true;
    return t;
}
}  // namespace

KachangMachine::KachangMachine() : AutoCycleMachine(KachangTraits()) {}

void KachangMachine::ApplyStartupLook() {
    if (auto* b = machineBody.get()) b->SetMachineSkin(std::to_string(StationLevel()));
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

// The main skeleton loops "lv1" through PlayAnim's default argument, while the body plays it once.
void KachangMachine::OnFillAnimation() {
    PlayAnim("lv1");
    if (auto* b = machineBody.get()) b->PlayAnimation("lv1", false);
}

void KachangMachine::OnIdleAnimation() {
    PlayAnim("idle", false);
    if (auto* b = machineBody.get()) b->PlayAnimation("idle", false);
}

}  // namespace jambry
