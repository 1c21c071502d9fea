#pragma once
// A drink on a plate or station; behaves as any other dish.
#include "kitchen/PlatedFood.h"

namespace jambry {

class Coffee : public PlatedFood {
public:
    void Start() override {}
};

}  // namespace jambry
