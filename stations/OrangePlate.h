#pragma once
// A plain plate with a shorter start: it only takes its tap area and switches it off (no picture,
// no resting position).
#include "stations/ServePlateController.h"

namespace jambry {

class OrangePlate : public ServePlateController {
public:
    void Start() override { TakeCollider(); }
};

}  // namespace jambry
