/*
 * Opens one back end at the first call and keeps the result, even a failed one, so later calls do
 * not try again; Draw uses it to draw on demand.
 */
#include "tests/support/app/ScreenFrame.h"

#include "engine/render/SdlBackend.h"

#include <cstdlib>
#include <memory>

namespace testsupport {

engine::SdlBackend* ScreenFrame::Backend() {
    static std::unique_ptr<engine::SdlBackend> backend = [] {
        // The final 0 leaves a driver already named in the environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return std::move(engine::SdlBackend::Open(1.0f).backend);
    }();
    return backend.get();
}

bool ScreenFrame::Draw(const std::filesystem::path& png) {
    auto* b = Backend();
    if (!b) return false;
    if (!png.empty()) b->CaptureNextFrame(png);
    b->Draw();
    return true;
}

}  // namespace testsupport
