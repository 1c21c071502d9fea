/*
 * Adapts the batch cycle to a grill with several skeletons, one per skewer unit. ApplyStartupLook
 * reads the station level and switches the units; the animation hooks then act on that many units
 * through PlayAnimation and PauseAllAnimation. Both depend on machineLevel, so it has to be set
 * before they run.
 */
#include "stations/YakitoriMachineController.h"

#include "stations/MachineDataSource.h"

#include <algorithm>

namespace jambry {

namespace {
BatchTraits YakitoriTraits() {
    BatchTraits t;
    t.plates = BatchTraits::Plates::Untouched;  // skewer plates show themselves
    t.hold = BatchTraits::Hold::Skewers;
    t.managedCollider = true;
    t.processSound = true;
    return t;
}
}  // namespace

YakitoriMachineController::YakitoriMachineController() : BatchMachine(YakitoriTraits()) {}

void YakitoriMachineController::ApplyStartupLook() {
    machineLevel = StationLevel();
    // Without a sprite for this level the grill keeps its current one.
    if (auto* s = MachineDataSource::ByLevel(machineSprites, machineLevel); s && machineSprite) machineSprite->sprite = *s;
    const std::string skin = std::to_string(IngredientLevel(foodId));
    for (size_t i = 0; i < animationControllers.size(); ++i) {
        auto* a = animationControllers[i].get();
        if (!a) continue;
        // At level 2 with three units, units 0 and 1 are on and unit 2 is off.
        a->gameObject()->SetActive(static_cast<int>(i) < machineLevel);
        a->SetMachineSkin(skin);
    }
}

void YakitoriMachineController::PlayAnimation(const std::string& name) {
    // The inner max turns a negative level into 0 before the cast, which would otherwise give a
    // huge count; the outer min keeps the loop inside the list.
    const size_t n = std::min(animationControllers.size(), static_cast<size_t>(std::max(0, machineLevel)));
    for (size_t i = 0; i < n; ++i)
        if (auto* a = animationControllers[i].get()) a->PlayAnimation(name, true);
}

void YakitoriMachineController::PauseAllAnimation() {
    // Same bound as in PlayAnimation, so exactly the units that were started are paused.
    const size_t n = std::min(animationControllers.size(), static_cast<size_t>(std::max(0, machineLevel)));
    for (size_t i = 0; i < n; ++i)
        if (auto* a = animationControllers[i].get()) a->Pause();
}

}  // namespace jambry
