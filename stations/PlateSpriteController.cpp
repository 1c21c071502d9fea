/*
 * Picks the picture once at start; an empty list or an unset renderer leaves the scene's picture
 * in place.
 */
#include "stations/PlateSpriteController.h"

#include "stations/MachineDataSource.h"

namespace jambry {

void PlateSpriteController::Start() {
    if (auto* s = MachineDataSource::ByLevel(sprites, MachineDataSource::GetMachineLevel(id, false)); s && PlateSprite)
        PlateSprite->sprite = *s;
}

}  // namespace jambry
