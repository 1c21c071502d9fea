#pragma once
// A pair of arrow handlers that page a horizontal scroll view by a whole view width.
#include "engine/Component.h"
#include "engine/ui/ScrollRect.h"

namespace jambry {

class ScrollBtnController : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;

    void OnLeftScroll() { Page(-1); }
    void OnRightScroll() { Page(1); }

private:
    void Page(float by);
};

}  // namespace jambry
