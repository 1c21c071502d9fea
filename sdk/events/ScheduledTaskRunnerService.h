#pragma once
// The periodic sender's loop: runs its work step, waits for it to finish, then waits the interval
// (read afresh before every wait), until stopped. A second loop on the same runner skips its work
// while the first one is in its work step. Runs as a routine of the client on the main thread.
#include "engine/Routine.h"

#include <functional>
#include <memory>

namespace jambry {

class ScheduledTaskRunnerService {
public:
    explicit ScheduledTaskRunnerService(int delayMilliseconds) : _delayMilliseconds(delayMilliseconds) {}

    // The loop; the first round runs at once. Start it with host->StartRoutine(runner.StartAsync(...)).
    engine::Routine StartAsync(std::function<engine::Routine()> doWorkAsync);
    // The loop ends at its next wait.
    void RequestStop();
    void SetDelayMiliseconds(int delayMilliseconds) { _delayMilliseconds = delayMilliseconds; }
    bool IsWorking() const { return slotTaken_; }

    int _delayMilliseconds;

private:
    bool slotTaken_ = false;
    std::shared_ptr<bool> cts_;
};

}  // namespace jambry
