#pragma once
// The green-tea station: brews one pot that fills every empty cup plate at once, by itself.
#include "stations/AutoCycleMachine.h"

namespace jambry {

class GreenTeaMachine : public AutoCycleMachine {
public:
    GreenTeaMachine();
};

}  // namespace jambry
