#pragma once
// Scheduler state of one started routine (engine internal).
//
// One cache line, the fields every frame's routine step reads first. The world keeps its runs in
// blocks of their own (not among the routines' frames, which come from the size pools), so a
// routine started after another has its run after the other's, in the order the step resumes
// them, and the step streams through the runs and, apart, through the frames.
#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

class Component;

// The condition of a WaitUntil or WaitWhile, kept apart from the run's line: few runs have one.
struct RoutinePredicate {
    static void* operator new(std::size_t n) { return SizePools::Take(n); }
    static void operator delete(void* p, std::size_t n) noexcept { SizePools::Give(p, n); }
    std::function<bool()> test;
};

struct alignas(64) RoutineRun {
    // The innermost frame, where the wait is; the root frame is at the end of its continuations.
    // Null once the routine's frames are gone.
    std::coroutine_handle<> leaf;
    Component* host = nullptr;  // while linked
    double until = 0;           // a Scaled or Realtime wait: time() or unscaledTime() to reach
    // A wait set in a frame is over in a later one. The low bits of that frame suffice: every
    // step visits every live run, and the first visit past the frame clears `fresh`.
    uint32_t waitFrame = 0;
    WaitKind kind = WaitKind::Frame;
    bool fresh : 1 = false;
    bool running : 1 = false;
    bool killed : 1 = false;
    bool finished : 1 = false;
    bool done : 1 = false;  // the root frame reached its end and waits to be destroyed
    bool linked : 1 = false;
    std::unique_ptr<RoutinePredicate> pred;  // Until and While

    // Read when routines start or stop.
    RoutineHandle id = 0;
    // The host's runs, linked through the host so stopping them costs only their number.
    RoutineRun* prevOfHost = nullptr;
    RoutineRun* nextOfHost = nullptr;

    // The outermost frame, destroying which destroys every frame of the routine.
    Routine::Handle Root() const {
        auto h = Routine::Handle::from_address(leaf.address());
        while (h.promise().continuation) h = Routine::Handle::from_address(h.promise().continuation.address());
        return h;
    }
    // Destroys the routine's frames (the destructors of what they hold run now).
    void DestroyFrames() {
        auto root = Root();
        leaf = {};
        root.destroy();
    }
};

static_assert(sizeof(RoutineRun) == 64, "a routine run is one cache line");

}  // namespace engine
