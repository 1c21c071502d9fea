// The hub left alone makes no heap allocation in a frame where nothing is created, tapped or
// changed, headless or drawn by the window back end (its countdowns' texts changing included).
#include "tests/hub/HubFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/alloc/AllocationCount.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class HubIdleFramesTest : public hubtest::HubTest, public ::testing::WithParamInterface<bool> {};

TEST_P(HubIdleFramesTest, TheHubAllocatesNothingInItsIdleFrames) {
    const bool window = GetParam();
    std::unique_ptr<testsupport::OffscreenWindow> shown;
    if (window) {
        shown = std::make_unique<testsupport::OffscreenWindow>(world());
        if (!shown->backend) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    }
    dc->GetTutorialData().push_back(202);  // no restaurant tutorial over the hub
    Finish(1, 5);
    ASSERT_TRUE(OpenHub(3.0));
    Seconds(5.0);  // the map, its clouds and the hud settled; the window's texts drawn a while

    const auto idle = testsupport::RunIdleFrames(world(), 600);
    EXPECT_EQ(idle.allocations, 0) << "first in idle frame " << idle.firstAt;
    EXPECT_GT(idle.idle, 590) << "too few frames were idle";
}

INSTANTIATE_TEST_SUITE_P(Backends, HubIdleFramesTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "window" : "headless"; });

}  // namespace
