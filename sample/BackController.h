#pragma once
// The back button of the demo's inner scenes: it loads "MainSampleScene".
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
}

namespace jambry::sample {

class BackController : public engine::Component {
public:
    engine::Ref<engine::Button> btnBack;
    void Start() override;
};

}  // namespace jambry::sample
