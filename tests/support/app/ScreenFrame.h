#pragma once
// The screen as the window back end draws it, for checks that measure what a person sees (where a
// text's letters went, what a frame shows): SDL's offscreen driver, opened once for the process at
// the window's base size, drawing the current world on demand.
#include <filesystem>

namespace engine {
class SdlBackend;
}

namespace testsupport {

class ScreenFrame {
public:
    // The back end (null when SDL's offscreen video driver cannot open).
    static engine::SdlBackend* Backend();
    // Draws the current world once (into png too when given); false when there is no back end.
    static bool Draw(const std::filesystem::path& png = {});
};

}  // namespace testsupport
