// A level left alone makes no heap allocation in a frame where nothing is created, tapped or
// changed. This test program's global operator new counts the calls made by the thread that asks.
#include "engine/RenderList.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/kitchen/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;

void* Allocate(std::size_t n) {
    if (t_counting) ++t_allocations;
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

namespace {

// What a window back end does each frame before it draws: builds the frame's render list.
class ListBuilder : public engine::FrameSystem {
public:
    void Step() override { drawables += RenderList().size(); }
    static std::span<const engine::Drawable> RenderList() { return engine::RenderList::Current(engine::World::Current()); }
    size_t drawables = 0;
};

class IdleFramesTest : public scenetest::SceneTest {};

TEST_F(IdleFramesTest, APausedLevelAllocatesNothingFor600Frames) {
    ASSERT_TRUE(Open(1, 7));
    auto& w = engine::World::Current();
    ListBuilder list;
    w.AddSystem(engine::FramePhase::Render, &list);
    w.AdvanceSeconds(8);  // customers seated and waiting, stations idle
    engine::Time::SetTimeScale(0);
    w.Advance(60);        // whatever the pause itself set going
    const auto changes = w.changeCount();
    list.drawables = 0;

    t_allocations = 0;
    t_counting = true;
    for (int i = 0; i < 600; ++i) w.Frame(1.0 / 60.0);
    t_counting = false;

    EXPECT_EQ(t_allocations, 0);
    EXPECT_EQ(w.changeCount(), changes) << "the frames were not idle";
    EXPECT_GT(list.drawables, 600u * 20) << "the render list was built every frame";
    engine::Time::SetTimeScale(1);
    w.RemoveSystem(&list);
}

}  // namespace
