/*
 * Slides a horizontal scroll view by adding a signed step to its normalized position, eased out
 * over a quarter of a second.
 */
#include "hub/map/ScrollBtnController.h"

#include "engine/Time.h"
#include "engine/Tweens.h"

#include <fmt/format.h>

namespace jambry {

void ScrollBtnController::Page(float by) {
    auto* view = scrollRect.get();
    if (!view) return;
    const float from = view->horizontalNormalizedPosition();
    engine::Ref<engine::ScrollRect> ref(view);
    // The tween holds a Ref, so a step that runs after the view is gone does nothing.
    engine::Tweens::Value(from, from + by, 0.25f, [ref](float x) {
        if (auto* v = ref.get()) v->SetHorizontalNormalizedPosition(x);
    })
        .SetEase(engine::Ease::OutQuint)
        .SetId(fmt::format("LeftScoll{}", engine::Time::time()))
        .SetTarget(view->gameObject());
}

}  // namespace jambry
