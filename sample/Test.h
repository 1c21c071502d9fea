#pragma once
// Logs the device's description when it starts.
#include "engine/Component.h"

namespace jambry::sample {

class Test : public engine::Component {
public:
    void Start() override;
};

}  // namespace jambry::sample
