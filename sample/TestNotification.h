#pragma once
// The notification scene: claims one notification or several and shows what came back.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Text;
}

namespace jambry::sample {

class TestNotification : public engine::Component {
public:
    engine::Ref<engine::Text> txtResult;
    void ClaimOne();
    void ClaimSeveral();
};

}  // namespace jambry::sample
