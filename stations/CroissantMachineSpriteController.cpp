/*
 * Reads one unlock progress and uses it for both the ovens and their lock pictures, so the two
 * agree; ovens and locks pair by index.
 */
#include "stations/CroissantMachineSpriteController.h"

#include "stations/UnitLocks.h"

namespace jambry {

void CroissantMachineSpriteController::Start() {
    const auto progress = UnitLocks::Of(croissantMachines);
    UnitLocks::SwitchUnits(croissantMachines, progress);
    for (size_t i = 0; i < croissantMachines.size() && i < crepeLockSprites.size(); ++i)
        if (auto* lock = crepeLockSprites[i].get()) lock->SetActive(!progress.InPlay(i));
}

}  // namespace jambry
