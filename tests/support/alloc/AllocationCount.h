#pragma once
// Counts the heap allocations (operator new, every form) that the asking thread makes while
// counting is on. Linked into a test program, AllocationCount.cpp replaces the global operator new.

namespace engine {
class World;
}

namespace testsupport {

class AllocationCount {
public:
    // Counting starts at construction and stops at destruction or Stop().
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
    long Stop();
};

// Runs frames of the world one by one and counts what its idle ones allocate: those in which, and
// in the frame before which, nothing was created, destroyed or (de)activated.
struct IdleFrames {
    int idle = 0;
    long allocations = 0;
    long firstAt = -1;  // the first idle frame that allocated (counted from 0), or -1
};
IdleFrames RunIdleFrames(engine::World& world, int frames);

}  // namespace testsupport
