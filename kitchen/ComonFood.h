#pragma once
// A dish on a plate or station.
#include "kitchen/PlatedFood.h"

namespace jambry {

class ComonFood : public PlatedFood {};

}  // namespace jambry
