/*
 * Takes one unlock progress for the crepe pans, switches the pans by it, then enables the single
 * body picture matching the pan count, or none while locked.
 */
#include "stations/CrepeMachineSpriteController.h"

#include "stations/UnitLocks.h"

namespace jambry {

void CrepeMachineSpriteController::Start() {
    const auto progress = UnitLocks::Of(crepeMachines);
    UnitLocks::SwitchUnits(crepeMachines, progress);
    for (size_t i = 0; i < crepeMachines.size() && i < crepeSprites.size(); ++i)
        if (auto* s = crepeSprites[i].get())
            s->SetEnabled(progress.unlocked && progress.count == static_cast<int>(i) + 1);
}

}  // namespace jambry
