/*
 * Skins the oven by the bare station level number, leaving machineSprite's picture untouched.
 */
#include "stations/CakeMachine.h"

#include <string>

namespace jambry {

void CakeMachine::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(StationLevel()));
}

}  // namespace jambry
