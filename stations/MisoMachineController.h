#pragma once
// The miso pot: a tray tap cooks one batch of soup for every bowl its station level shows.
#include "stations/BatchMachine.h"

namespace jambry {

class MisoMachineController : public BatchMachine {
public:
    MisoMachineController();
};

}  // namespace jambry
