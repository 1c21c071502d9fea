/*
 * Keeps two skeletons in step through the cooking cycle: the pot's body and the one behind
 * animationController. The overridden hooks start a matching pair of animations at fill and at
 * ready, and a routine later moves the body alone to its resting pose.
 */
#include "stations/StewchickenMachine.h"

#include "stations/MachineDataSource.h"

namespace jambry {

void StewchickenMachine::PlayBody(const std::string& anim, bool loop) {
    if (auto* b = machineBodyAnimation.get()) b->PlayAnimation(anim, loop);
}

void StewchickenMachine::ApplyStartupLook() {
    const int level = StationLevel();
    // The body's skin follows the station's level, the other skeleton's skin the ingredient's
    // level, so the two can differ.
    if (auto* b = machineBodyAnimation.get()) b->SetMachineSkin(std::to_string(level));
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
    if (auto* s = MachineDataSource::ByLevel(machineBodiesSprites, level); s && machineBody) machineBody->sprite = *s;
}

void StewchickenMachine::OnFillAnimation() {
    PlayBody("lv1", true);
    PlayAnim("lv2");
}

// Also the second chance.
void StewchickenMachine::OnReadyAnimation() {
    PlayBody("lv2", true);
    PlayAnim("lv3");
    // The body loops "lv2" until this routine replaces it; the other skeleton stays on "lv3".
    StartRoutine(SettleBody());
}

engine::Routine StewchickenMachine::SettleBody() {
    co_await engine::WaitForSeconds(0.5f);
    PlayBody("idle_2", false);
}

}  // namespace jambry
