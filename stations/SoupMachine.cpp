/*
 * Configures the automatic cooking cycle with its start wait and sets the start-up look from two
 * separate levels, the station's and the ingredient's.
 */
#include "stations/SoupMachine.h"

#include "stations/MachineDataSource.h"

namespace jambry {

namespace {
AutoCycleTraits SoupTraits() {
    AutoCycleTraits t;
    t.startWait = 0.1f;
    return t;
}
}  // namespace

SoupMachine::SoupMachine() : AutoCycleMachine(SoupTraits()) {}

void SoupMachine::ApplyStartupLook() {
    if (auto* s = MachineDataSource::ByLevel(machineBodiesSprites, StationLevel()); s && machineBody)
        machineBody->sprite = *s;
    // The level itself is the skin name: ingredient level 2 selects skin "2".
    if (auto* a = animationController.get()) a->SetMachineSkin(std::to_string(IngredientLevel(foodId)));
}

}  // namespace jambry
