#pragma once
// A marker on the orange-juice corner of a kitchen: it has no behaviour of its own (the juice is
// made by its dispensers).
#include "engine/Component.h"

namespace jambry {

class OrangeJuiceMachine : public engine::Component {
public:
    void Start() override {}
};

}  // namespace jambry
