/*
 * Skins the croissant oven by its dish's ingredient level, passed as decimal text.
 */
#include "stations/CroissantMachine.h"

#include <string>

namespace jambry {

void CroissantMachine::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

}  // namespace jambry
