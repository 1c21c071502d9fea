#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Rebuild() {
    if (gameObject()) Arrange();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto* c : gameObject()->children())
        if (c->activeSelf() && !c->destroyRequested())
            if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::PlaceChild(RectTransform* child, float x, float y) {
    const Vec2 s = child->size(), p = child->pivot();
    Vec3& lp = child->gameObject()->transform().localPosition;
    lp.x = x + p.x * s.x;
    lp.y = y + p.y * s.y;
}

}  // namespace engine
