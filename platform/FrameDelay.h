#pragma once
// Runs a function on the main thread a number of frames from now, as the outside services answer
// "a few frames later". Built on engine::MainThread::Post: each frame's queue holds one hop.
#include <functional>

namespace platform {

class FrameDelay {
public:
    // frames <= 1: at the start of the next frame.
    static void Post(int frames, std::function<void()> fn);
};

}  // namespace platform
