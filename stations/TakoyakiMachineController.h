#pragma once
// The takoyaki pan: a tray tap cooks one batch of balls for every plate its station level shows.
#include "stations/BatchMachine.h"

namespace jambry {

class TakoyakiMachineController : public BatchMachine {
public:
    TakoyakiMachineController();
};

}  // namespace jambry
