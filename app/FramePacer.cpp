#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace jambry {

FramePacer::FramePacer(double hz)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz))) {}

double FramePacer::Wait() {
    const auto now = Clock::now();
    if (!started_) {
        started_ = true;
        next_ = now + period_;
        last_ = now;
        return std::chrono::duration<double>(period_).count();
    }
    // Too far behind (a stall, a breakpoint): start counting again from now instead of racing.
    if (now > next_ + 4 * period_) next_ = now;
    std::this_thread::sleep_until(next_);
    const auto woke = Clock::now();
    next_ += period_;
    const double dt = std::chrono::duration<double>(woke - last_).count();
    last_ = woke;
    return std::clamp(dt, 0.0, 0.25);
}

}  // namespace jambry
