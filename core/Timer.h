#pragma once
// Runs a callback once after a delay of scaled game time, on a host component's routines.
#include "engine/Component.h"
#include "engine/Object.h"

#include <functional>

namespace jambry {

class Timer {
public:
    using Task = std::function<void()>;

    // The host of the last Schedule call (null once it was destroyed).
    static engine::Ref<engine::Component> behaviour;

    // A delay of exactly 0 runs the task before returning. Otherwise the task runs after delay
    // seconds of scaled time (held while the time scale is 0), unless the host's object is
    // deactivated or destroyed first; with no usable host it never runs.
    static void Schedule(engine::Component* _behaviour, float delay, Task task);
};

}  // namespace jambry
