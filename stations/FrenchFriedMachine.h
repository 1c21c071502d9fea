#pragma once
// The fryer: a tap on it fries one basket for every empty plate, while a shown plate is empty.
#include "stations/BatchMachine.h"

namespace jambry {

class FrenchFriedMachine : public BatchMachine {
public:
    FrenchFriedMachine();

protected:
    void ApplyStartupLook() override;
};

}  // namespace jambry
