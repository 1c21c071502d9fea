/*
 * Runs the base step first, because InPlay reads the unlock flag and count set there.
 */
#include "stations/MultiMisoMachine.h"

namespace jambry {

void MultiMisoMachine::OnAwake() {
    MultiMachineController::OnAwake();
    for (size_t i = 0; i < plates.size(); ++i)
        if (auto* p = plates[i].get()) p->SetActive(InPlay(i));
}

}  // namespace jambry
