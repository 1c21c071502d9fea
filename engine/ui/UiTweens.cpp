/*
 * Builds tweens from a getter and a setter that reach the component through a weak handle. The
 * component must exist when the tween is made, since its object is read at once for the target,
 * but it may go away while the tween runs.
 */
#include "engine/ui/UiTweens.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// A float tween of a component's value through a weak handle.
template <class C, class Get, class Set>
Tween Of(C* c, float end, float duration, Get get, Set set) {
    Ref<C> ref(c);
    // A getter still has to return a number when the component is gone, so it gives 0; the setter
    // then skips its write.
    return Tweens::To([ref, get] { auto* p = ref.get(); return p ? get(*p) : 0.f; },
                      [ref, set](float v) { if (auto* p = ref.get()) set(*p, v); }, end, duration)
        .SetTarget(c->gameObject());
}
}  // namespace

Tween UiTweens::Fade(Graphic* g, float alpha, float duration) {
    return Of(g, alpha, duration, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float v) { x.color.a = v; });
}

Tween UiTweens::Fade(CanvasGroup* g, float alpha, float duration) {
    return Of(g, alpha, duration, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float v) { x.alpha = v; });
}

Tween UiTweens::Fill(Image* im, float amount, float duration) {
    return Of(im, amount, duration, [](Image& x) { return x.fillAmount(); },
              [](Image& x, float v) { x.SetFillAmount(v); });
}

Tween UiTweens::AnchorPos(RectTransform* rt, Vec2 pos, float duration) {
    Ref<RectTransform> ref(rt);
    // The 2D position travels as a Vec3 with z 0, and the setter drops z again.
    auto get = [ref] {
        auto* p = ref.get();
        const Vec2 a = p ? p->anchoredPosition() : Vec2{};
        return Vec3{a.x, a.y, 0};
    };
    auto set = [ref](Vec3 v) {
        if (auto* p = ref.get()) p->SetAnchoredPosition({v.x, v.y});
    };
    // The lambdas are wrapped in std::function by hand to spell out the Vec3 signatures for
    // Tweens::To.
    return Tweens::To(std::function<Vec3()>(get), std::function<void(Vec3)>(set), Vec3{pos.x, pos.y, 0}, duration)
        .SetTarget(rt->gameObject());
}

}  // namespace engine
