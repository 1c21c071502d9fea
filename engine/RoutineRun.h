#pragma once
// Scheduler state of one started routine (engine internal).
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class Component;

struct RoutineRun {
    static void* operator new(std::size_t n) { return SizePools::Take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { SizePools::Give(p, n); }

    RoutineHandle id = 0;
    Ref<Component> host;
    const Component* hostRaw = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> leaf;  // the innermost frame, where the wait is
    RoutineWait wait;
    bool running = false;
    bool killed = false;
    bool finished = false;
    // The host's runs, linked through the host so stopping them costs only their number.
    RoutineRun* prevOfHost = nullptr;
    RoutineRun* nextOfHost = nullptr;
    bool linked = false;
};

}  // namespace engine
