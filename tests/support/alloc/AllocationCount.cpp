/*
 * Replaces the program's global operator new and delete with versions over malloc and free that
 * raise a counter while counting is on. AllocationCount resets the counter and switches it on and
 * off, and RunIdleFrames puts one around each frame of a world to add up what the idle frames
 * allocate. Flag and counter belong to the thread, so work on other threads is not seen. Counts
 * cannot be nested, since a new one starts again from zero.
 */
#include "tests/support/alloc/AllocationCount.h"

#include "engine/World.h"

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;

void* Allocate(std::size_t n) {
    if (t_counting) ++t_allocations;
    // malloc(0) may return null, which would pass for a failure, so an empty request asks for one
    // byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// The no-throw forms too (std::stable_sort's buffer uses them), so every block is freed by the
// allocator that made it.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (t_counting) ++t_allocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace testsupport {

AllocationCount::AllocationCount() {
    t_allocations = 0;
    t_counting = true;
}

AllocationCount::~AllocationCount() { t_counting = false; }

long AllocationCount::Stop() {
    t_counting = false;
    return t_allocations;
}

IdleFrames RunIdleFrames(engine::World& world, int frames) {
    IdleFrames out;
    // Frame 0 is never idle, because no calm frame came before it. If frames 0 and 3 of six change
    // something, frames 1, 2, 4 and 5 are calm, and 2 and 5 are idle.
    auto before = world.changeCount();
    bool calmBefore = false;
    for (int i = 0; i < frames; ++i) {
        AllocationCount count;
        world.Frame(1.0 / 60.0);
        const long made = count.Stop();
        const bool calm = world.changeCount() == before;
        before = world.changeCount();
        if (calm && calmBefore) {
            ++out.idle;
            out.allocations += made;
            if (made > 0 && out.firstAt < 0) out.firstAt = i;
        }
        calmBefore = calm;
    }
    return out;
}

}  // namespace testsupport
