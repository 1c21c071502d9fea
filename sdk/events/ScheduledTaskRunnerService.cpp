/*
 * Runs the work step and the wait in turn on one coroutine, with a shared flag that RequestStop
 * sets to end it.
 */
#include "sdk/events/ScheduledTaskRunnerService.h"

namespace jambry {

engine::Routine ScheduledTaskRunnerService::StartAsync(std::function<engine::Routine()> doWorkAsync) {
    // The loop keeps its own pointer, so the flag survives RequestStop resetting cts_.
    auto cancelled = std::make_shared<bool>(false);
    cts_ = cancelled;
    while (!*cancelled) {
        if (!slotTaken_) {
            slotTaken_ = true;
            try {
                auto work = doWorkAsync();
                co_await std::move(work);
            } catch (...) {
                // A failed work step ends the loop; the slot is free again.
                slotTaken_ = false;
                throw;
            }
            slotTaken_ = false;
        }
        // Skips the wait when the stop came during the work step.
        if (*cancelled) break;
        const float seconds = static_cast<float>(_delayMilliseconds) / 1000.0f;
        co_await engine::WaitForSecondsRealtime(seconds);
    }
}

void ScheduledTaskRunnerService::RequestStop() {
    if (cts_) *cts_ = true;
    cts_.reset();
}

}  // namespace jambry
