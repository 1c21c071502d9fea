/*
 * Skins the pot by ingredient level and, for one station id only, shows or hides an extra pan by
 * station level.
 */
#include "stations/LobsterMachine.h"

#include <string>

namespace jambry {

void LobsterMachine::ApplyStartupLook() {
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
    if (id == PanStationId)
        if (auto* pan = ChaoGang.get()) pan->SetActive(StationLevel() >= levelUnlock);
}

}  // namespace jambry
