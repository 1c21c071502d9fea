#pragma once
// The window: SDL2 with SDL_ttf and SDL_image. A portrait 540x960 window (times the scale) showing
// the 1080x1920 reference canvas. Images and sprites are drawn from their pictures (SpriteSheet);
// a sprite with no picture is a rounded rectangle coloured from its name with the name as a small
// label. Texts are drawn in DejaVu Sans, wrapped and shrunk to fit their boxes. A frame goes out in
// a few geometry batches (one per run of drawables sharing a texture and a clip); with SDL's own
// software renderer, a frame draws again only the parts of the window where it differs from the
// last one (the window keeps its pixels), and a frame that differs over much of it whole. Mouse buttons are
// touches, Escape is the back key, minimising or losing focus pauses the app, closing the window quits.
// SDL is only initialised here, so headless runs never touch video.
#include "engine/render/RenderBackend.h"

#include "engine/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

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

    struct FrameStats {
        int drawables = 0;
        int quads = 0;      // shapes and pictures
        int drawCalls = 0;  // geometry batches (and, on SDL's software renderer, copies) sent to the renderer
        long long pixels = 0;  // written by copies and fills on SDL's software renderer
    };
    // Of the last frame drawn.
    FrameStats frameStats() const;
    // A text of the last frame drawn: its object, the rectangle its letters took (reference units,
    // unrotated), its colour and the font size it was drawn at after shrinking to fit its box.
    struct DrawnText {
        const GameObject* object = nullptr;
        Rect rect;
        Color color;
        float fontSize = 0;
    };
    const std::vector<DrawnText>& drawnTexts() const;
    // Off: frames are drawn without their texts (what lies behind them), drawnTexts() stays empty.
    void SetTextsDrawn(bool on);
    struct SpriteStats {
        int pictures = 0, broken = 0, pages = 0;
        double milliseconds = 0;
    };
    SpriteStats spriteStats() const;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
