#pragma once
#include "engine/Component.h"

namespace jambry {

// A cloud drifting across a zone's map, wrapping round from the left end to the right.
class CloudMovementController : public engine::Component {
public:
    float speed = 0.3f;  // world units per second

    void Update() override;
};

}  // namespace jambry
