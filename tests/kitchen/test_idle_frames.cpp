// A level left alone makes no heap allocation in a frame where nothing is created, tapped or
// changed: paused or running, headless or drawn by the window back end.
#include "engine/RenderList.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "tests/kitchen/SceneFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/alloc/AllocationCount.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What a window back end does each frame before it draws: builds the frame's render list.
class ListBuilder : public engine::FrameSystem {
public:
    void Step() override { drawables += engine::RenderList::Current(engine::World::Current()).size(); }
    size_t drawables = 0;
};

struct Case {
    const char* name;
    bool paused;
    bool window;
};
const Case kCases[] = {
    {"paused, headless", true, false},
    {"running, headless", false, false},
    {"paused, in the window", true, true},
    {"running, in the window", false, true},
};

class IdleFramesTest : public scenetest::SceneTest, public ::testing::WithParamInterface<Case> {};

TEST_P(IdleFramesTest, Level17AllocatesNothingInItsIdleFrames) {
    const Case& c = GetParam();
    ASSERT_TRUE(Open(1, 7));
    auto& w = engine::World::Current();
    std::unique_ptr<testsupport::OffscreenWindow> window;
    ListBuilder list;
    if (c.window) {
        window = std::make_unique<testsupport::OffscreenWindow>(w);
        if (!window->backend) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    } else {
        w.AddSystem(engine::FramePhase::Render, &list);
    }
    w.AdvanceSeconds(8);  // customers seated and waiting, stations idle
    if (c.paused) engine::Time::SetTimeScale(0);
    w.Advance(60);  // whatever the pause itself set going, and a second of the window's texts

    // Ten seconds; running, customers wait, their patience, their animation changes and the
    // stations' animations going on.
    const int frames = 600;
    const auto idle = testsupport::RunIdleFrames(w, frames);
    EXPECT_EQ(idle.allocations, 0) << "first in idle frame " << idle.firstAt;
    // Some frames show or hide a thing (a customer's change, the window's texts): not idle.
    EXPECT_GT(idle.idle, frames * 9 / 10) << "too few frames were idle";
    if (!c.window) {
        EXPECT_GT(list.drawables, static_cast<size_t>(frames) * 20) << "the render list was built every frame";
    }
    engine::Time::SetTimeScale(1);
    if (!c.window) w.RemoveSystem(&list);
}

INSTANTIATE_TEST_SUITE_P(States, IdleFramesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

}  // namespace
