#pragma once
// The flying dish prop: carries the served dish's id (its look comes from the template).
#include "kitchen/FlyingProp.h"

namespace jambry {

class DishPropController : public FlyingProp {
public:
    int FoodId() const { return value; }

protected:
    void ReturnToPool() override;
};

}  // namespace jambry
