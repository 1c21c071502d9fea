#pragma once
// A spinner: turns its object about the axis (0, 0, -1) by 100 degrees per second of scaled time.
#include "engine/Component.h"

namespace jambry {

class Rotate : public engine::Component {
public:
    static constexpr float DegreesPerSecond = 100.0f;
    void Update() override;
};

}  // namespace jambry
