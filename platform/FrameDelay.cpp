/*
 * Counts frames down by re-posting itself: 3 frames make three main-thread posts, the last
 * carrying fn itself.
 */
#include "platform/FrameDelay.h"

#include "engine/MainThread.h"

namespace platform {

void FrameDelay::Post(int frames, std::function<void()> fn) {
    if (frames <= 1) {
        engine::MainThread::Post(std::move(fn));
        return;
    }
    engine::MainThread::Post([frames, fn = std::move(fn)]() mutable { Post(frames - 1, std::move(fn)); });
}

}  // namespace platform
