#include "stations/GreenTeaMachine.h"

namespace jambry {

namespace {
AutoCycleTraits GreenTeaTraits() {
    AutoCycleTraits t;
    t.stopSoundAtDone = false;  // the brewing sound runs until the cups are filled
    return t;
}
}  // namespace

GreenTeaMachine::GreenTeaMachine() : AutoCycleMachine(GreenTeaTraits()) {}

}  // namespace jambry
