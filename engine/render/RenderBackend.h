#pragma once
// Where frames go: nowhere (headless) or a window. The world calls Step() in its render phase,
// after the LateUpdates and before the deferred destroys; the app polls events before each frame.
#include "engine/World.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace engine {

class RenderBackend : public FrameSystem {
public:
    ~RenderBackend() override = default;

    // Hands the platform's events (pointer, back key, pause, quit) to the world and input.
    virtual void PollEvents(World& world) = 0;
    // Draws the visible objects of the current world.
    virtual void Draw() = 0;
    void Step() override { Draw(); }
    // True when the back end shows frames to a person, so the loop paces them to 60 Hz.
    virtual bool paced() const = 0;

    // Writes a PNG of the next frame drawn. False when this back end can't capture frames.
    virtual bool CaptureNextFrame(const std::filesystem::path& /*file*/) { return false; }
    // The outcome of the last capture: none while pending or never asked, else written or not.
    virtual std::optional<bool> captureResult() const { return std::nullopt; }

    // Prints the tree of visible objects of the current world.
    static void PrintTree(std::ostream& out);
};

}  // namespace engine
