#pragma once
// Paces a loop to a fixed rate against the wall clock, without catching up after a long stall.
#include <chrono>

namespace jambry {

class FramePacer {
public:
    explicit FramePacer(double hz);
    // Sleeps until the next frame is due. Returns the real seconds since the previous call
    // (one period on the first call), at most a quarter of a second.
    double Wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration period_;
    Clock::time_point next_;
    Clock::time_point last_;
    bool started_ = false;
};

}  // namespace jambry
