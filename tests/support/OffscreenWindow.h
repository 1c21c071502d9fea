#pragma once
// The window back end drawing the frames of a world through SDL's offscreen video driver (no
// display needed); backend is null where that driver is not available.
#include "engine/World.h"
#include "engine/render/SdlBackend.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace testsupport {

class OffscreenWindow {
public:
    explicit OffscreenWindow(engine::World& world, float scale = 1.0f) : world_(world) {
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) oldDriver_ = d;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend = std::move(engine::SdlBackend::Open(scale).backend);
        if (backend) world_.AddSystem(engine::FramePhase::Render, backend.get());
    }
    ~OffscreenWindow() {
        if (backend) world_.RemoveSystem(backend.get());
        backend.reset();
        if (oldDriver_) setenv("SDL_VIDEODRIVER", oldDriver_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    OffscreenWindow(const OffscreenWindow&) = delete;
    OffscreenWindow& operator=(const OffscreenWindow&) = delete;

    std::unique_ptr<engine::SdlBackend> backend;

private:
    engine::World& world_;
    std::optional<std::string> oldDriver_;
};

}  // namespace testsupport
