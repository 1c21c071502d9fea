#pragma once
// The flying heart prop.
#include "kitchen/FlyingProp.h"

namespace jambry {

class HeartPropController : public FlyingProp {
protected:
    void ReturnToPool() override;
};

}  // namespace jambry
