/*
 * Configures the shared batch cycle for a tap-started machine whose done animation plays once, and
 * dresses it by two upgrades: the body picture follows the station level, the skeleton skin the
 * ingredient level.
 */
#include "stations/IceCreamMachine.h"

#include "stations/MachineDataSource.h"

namespace jambry {

namespace {
BatchTraits IceCreamTraits() {
    BatchTraits t;
    t.startedByTap = true;
    t.hold = BatchTraits::Hold::Short;
    t.readsUnlock = true;
    t.instantEffectRaised = true;
    t.doneAnimation = "lv4";
    t.doneLoops = false;
    return t;
}
}  // namespace

IceCreamMachine::IceCreamMachine() : BatchMachine(IceCreamTraits()) {}

void IceCreamMachine::ApplyStartupLook() {
    // Without a picture for this level, the body keeps the sprite it has.
    if (auto* s = MachineDataSource::ByLevel(machineBodiesSprites, StationLevel()); s && machineBody)
        machineBody->sprite = *s;
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

}  // namespace jambry
