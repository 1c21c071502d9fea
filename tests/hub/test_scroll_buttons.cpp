// The arrow buttons that page a horizontal scroll view: a tap eases the view one whole position
// left or right within a quarter second, and the view stops at its ends.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuild.h"
#include "engine/Input.h"
#include "hub/map/ScrollBtnController.h"
#include "tests/hub/HubPanelFixture.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

class ScrollButtons : public hubtest::HubPanelTest {
protected:
    engine::ScrollRect* BuildPager() {
        auto* view = engine::GameObject::Create("Pager", canvas);
        engine::RectTransform::Place(view, {0, 0}, {400, 200});
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->vertical = false;
        auto* content = engine::GameObject::Create("Content", view);
        engine::RectTransform::Place(content, {400, 0}, {1200, 200});  // left edge at the view's
        scroll->content = content->GetComponent<engine::RectTransform>();
        auto* arrows = view->AddComponent<ScrollBtnController>();
        arrows->scrollRect = scroll;
        engine::Ref<ScrollBtnController> ref(arrows);
        engine::UiBuild::AddButton(canvas, "Left", "btn_left", {-300, 0}, {100, 100}, "")->onClick.AddListener([ref] {
            if (auto* a = ref.get()) a->OnLeftScroll();
        });
        engine::UiBuild::AddButton(canvas, "Right", "btn_right", {300, 0}, {100, 100}, "")->onClick.AddListener([ref] {
            if (auto* a = ref.get()) a->OnRightScroll();
        });
        Frames(1);
        return scroll;
    }
};

TEST_F(ScrollButtons, EachArrowEasesTheViewOnePositionAndStopsAtTheEnds) {
    auto* scroll = BuildPager();
    ASSERT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3);
    ASSERT_TRUE(engine::Input::Tap("CanvasCamera/Right"));
    Seconds(0.08);
    const float early = scroll->horizontalNormalizedPosition();
    EXPECT_GT(early, 0.5f);  // eased out: most of the way early on
    EXPECT_LT(early, 1.0f);
    Seconds(0.25);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3);
    ASSERT_TRUE(engine::Input::Tap("CanvasCamera/Right"));  // already at the right end
    Seconds(0.3);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-3);
    ASSERT_TRUE(engine::Input::Tap("CanvasCamera/Left"));
    Seconds(0.3);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3);
}

}  // namespace
