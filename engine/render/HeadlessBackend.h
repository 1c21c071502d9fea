#pragma once
// The back end of headless runs and tests: no window, no events, draws nothing.
#include "engine/render/RenderBackend.h"

namespace engine {

class HeadlessBackend : public RenderBackend {
public:
    void PollEvents(World&) override {}
    void Draw() override {}
    bool paced() const override { return false; }
};

}  // namespace engine
