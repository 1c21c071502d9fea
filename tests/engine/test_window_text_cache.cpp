// The window back end's text cache on a steady screen: a text that changes every frame (a counter,
// a countdown) takes over the entries of texts no longer drawn, so once the cache is warm a frame
// allocates nothing, however long the screen stays.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/alloc/AllocationCount.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iterator>

namespace {

using namespace engine;

// Writes the frame's number into its text, in the text's own storage.
class Counter : public Component {
public:
    void Update() override {
        auto* t = gameObject()->GetComponent<Text>();
        t->text.clear();
        fmt::format_to(std::back_inserter(t->text), "{}", ++count_);
    }

private:
    long count_ = 100000;
};

class WindowTextCacheTest : public testsupport::EngineTest {};

TEST_F(WindowTextCacheTest, ATextChangingEveryFrameAllocatesNothingOnceTheCacheIsWarm) {
    testsupport::OffscreenWindow window(world(), 0.5f);
    if (!window.backend) GTEST_SKIP() << "SDL's offscreen video driver is not available";
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Stretch(canvas);
    auto text = [&](const char* name, float y) {
        GameObject* g = GameObject::Create(name, canvas);
        RectTransform::Place(g, {0, 0}, {0, 0}, {540, y}, {600, 120});
        auto* t = g->AddComponent<Text>();
        t->text = name;
        t->fontSize = 60;
        return g;
    };
    text("Steady", 1400);
    text("Counter", 900)->AddComponent<Counter>();
    Frames(120);  // the cache warm: the counter's texts of over a second ago are given up

    const auto idle = testsupport::RunIdleFrames(world(), 1200);  // far over the cache's size in texts
    EXPECT_EQ(idle.allocations, 0) << "first in idle frame " << idle.firstAt;
    EXPECT_GT(idle.idle, 1190);
    ASSERT_FALSE(window.backend->drawnTexts().empty());
}

}  // namespace
