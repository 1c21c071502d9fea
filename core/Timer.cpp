/*
 * Runs a task at once or from a routine on the host that first waits out the delay.
 */
#include "core/Timer.h"

#include "engine/Log.h"

namespace jambry {

engine::Ref<engine::Component> Timer::behaviour;

namespace {
engine::Routine RunAfter(float delay, Timer::Task task) {
    co_await engine::WaitForSeconds(delay);
    if (task) task();
}
}  // namespace

void Timer::Schedule(engine::Component* _behaviour, float delay, Task task) {
    behaviour = _behaviour;
    // Tested before the host, so a zero delay works even with a null host.
    if (delay == 0) {
        if (task) task();
        return;
    }
    if (!_behaviour) {
        engine::Log::Error("Timer.Schedule: no host component, the task is dropped");
        return;
    }
    _behaviour->StartRoutine(RunAfter(delay, std::move(task)));
}

}  // namespace jambry
