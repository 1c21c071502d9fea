/*
 * Skins the grill by its dish's ingredient level, passed as decimal text.
 */
#include "stations/GrillPorkMachine.h"

#include <string>

namespace jambry {

void GrillPorkMachine::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

}  // namespace jambry
