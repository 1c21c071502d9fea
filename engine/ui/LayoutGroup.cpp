/*
 * Collects the children to lay out and moves them, while the derived class chooses the positions
 * in Arrange.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Rebuild() {
    if (gameObject()) Arrange();
}

const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    kids_.clear();
    const GameObject* g = gameObject();
    for (int i = 0, n = g->childCount(); i < n; ++i) {
        GameObject* c = g->GetChild(i);
        if (c->activeSelf() && !c->destroyRequested())
            if (auto* rt = c->GetComponent<RectTransform>()) kids_.push_back(rt);
    }
    return kids_;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) {
    const Vec2 s = child->size(), p = child->pivot();
    Vec3& lp = child->gameObject()->transform().localPosition;
    // localPosition is where the pivot sits, so the pivot's share of the size is added: corner 10,
    // width 100 and pivot 0.5 give 60.
    lp.x = x + p.x * s.x;
    lp.y = y + p.y * s.y;
}

}  // namespace engine
