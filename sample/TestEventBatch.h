#pragma once
// The event-batch test scene: it wipes every stored preference when it starts; Login takes the
// configuration, its environment and logs in; SendEvent logs a level start and win.
#include "engine/Component.h"

namespace jambry::sample {

class TestEventBatch : public engine::Component {
public:
    void Start() override;
    void Login();
    void SendEvent();
};

}  // namespace jambry::sample
