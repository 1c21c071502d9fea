#pragma once
// The window: SDL2 with SDL_ttf and SDL_image. A portrait 540x960 window (times the scale) showing
// the 1080x1920 reference canvas. Images are rounded rectangles coloured from their sprite name with
// the name as a small label; texts are drawn in DejaVu Sans. Mouse buttons are touches, Escape is
// the back key, minimising or losing focus pauses the app, closing the window quits.
// SDL is only initialised here, so headless runs never touch video.
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

class SdlBackend : public RenderBackend {
public:
    static constexpr int kBaseWidth = 540;
    static constexpr int kBaseHeight = 960;
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    enum class OpenFailure { None, NoDisplay, Other };
    struct Opened {
        std::unique_ptr<SdlBackend> backend;
        OpenFailure failure = OpenFailure::None;
        std::string error;  // one line, when backend is null
    };
    // Opens the window at scale (1.0: 540x960).
    static Opened Open(float scale);

    struct Impl;
    // Made by Open (Impl is private to the back end).
    explicit SdlBackend(std::unique_ptr<Impl> impl);
    ~SdlBackend() override;

    void PollEvents(World& world) override;
    void Draw() override;
    bool paced() const override { return true; }
    bool CaptureNextFrame(const std::filesystem::path& file) override;
    std::optional<bool> captureResult() const override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
