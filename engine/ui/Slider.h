#pragma once
// A value between minValue and maxValue set by code or by pressing and dragging along the slider
// (left to right). `fillRect` is stretched to the value, `handleRect` placed at it.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return whole_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v);  // clamped (and rounded with wholeNumbers); notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(Vec2 screen) override;
    void OnPointerDrag(Vec2 screen, Vec2 delta) override;
    void Awake() override { UpdateVisuals(); }

private:
    void Set(float v, bool notify);
    float Valid(float v) const;
    void UpdateVisuals();
    void SetFromScreen(Vec2 screen);
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace engine
