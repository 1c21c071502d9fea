#include "stations/WaffleMachine.h"

#include <string>

namespace jambry {

void WaffleMachine::PlayBody(const std::string& anim, bool loop) {
    if (auto* b = machineBodyAnimation.get()) b->PlayAnimation(anim, loop);
}

void WaffleMachine::ApplyStartupLook() {
    if (auto* b = machineBodyAnimation.get()) b->SetMachineSkin(std::to_string(StationLevel()));
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

void WaffleMachine::OnFillAnimation() {
    PlayAnim("idle");
    PlayBody("off", false);
}

// Also the second chance: the iron opens again on the ready waffle.
void WaffleMachine::OnReadyAnimation() {
    PlayBody("on", false);
    PlayAnim("lv2");
}

}  // namespace jambry
