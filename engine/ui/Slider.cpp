/*
 * Keeps a value within a range and shows it through the anchors of the fill and handle. Code and
 * pointer input both end in Set, which passes the value through Valid and, only if it differs from
 * the stored one, updates the visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Valid(float v) const {
    // NaN would pass through the clamp and never compare equal to the stored value, so it becomes
    // the minimum.
    if (std::isnan(v)) v = min_;
    // The bounds may be given in reverse, but std::clamp needs them in order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    return whole_ ? std::round(v) : v;
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

// Equal bounds would divide by zero. Reversed ones work: 7 in a range from 10 to 0 gives -3 / -10
// = 0.3.
float Slider::normalizedValue() const { return max_ == min_ ? 0.f : (value_ - min_) / (max_ - min_); }

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, Clamp01(n))); }

void Slider::Set(float v, bool notify) {
    const float nv = Valid(v);
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float n = Clamp01(normalizedValue());
    if (auto* f = fillRect.get()) f->SetAnchors({0, 0}, {n, 1});
    // Both x anchors are equal, so the handle's width comes from its sizeDelta alone.
    if (auto* h = handleRect.get()) h->SetAnchors({n, 0}, {n, 1});
}

void Slider::SetFromScreen(Vec2 screen) {
    // The track is the parent of the handle or the fill, else the slider itself.
    const GameObject* track = gameObject();
    if (auto* h = handleRect.get(); h && h->gameObject()->parent()) track = h->gameObject()->parent();
    else if (auto* f = fillRect.get(); f && f->gameObject()->parent()) track = f->gameObject()->parent();
    const Rect r = UiGeometry::ScreenRect(track);
    if (r.width <= 0) return;
    // A press at 150 on a track starting at 100 and 200 wide gives 0.25; presses beyond the ends
    // are clamped.
    SetNormalizedValue((screen.x - r.x) / r.width);
}

void Slider::OnPointerDown(Vec2 screen) { SetFromScreen(screen); }
void Slider::OnPointerDrag(Vec2 screen, Vec2) { SetFromScreen(screen); }

}  // namespace engine
