/*
 * Draws a two-state switch by swapping a picture and two texts, with a Slider holding the value.
 * SetSlideValue sets the slider, whose change event leads to OnValueChanged, which does the
 * drawing.
 */
#include "core/settings/SliderController.h"

#include "core/dialogs/DialogBuild.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

SliderController* SliderController::Build(engine::GameObject* parent, const std::string& name, engine::Vec2 pos) {
    auto* track = engine::UiBuild::AddImage(parent, name, "switch_track", pos, {170, 64});
    track->raycastTarget = false;
    engine::GameObject* obj = track->gameObject();
    auto* s = obj->AddComponent<SliderController>();
    auto* slider = obj->AddComponent<engine::Slider>();
    // The player cannot drag it; the value changes only from code.
    slider->interactable = false;
    s->slider = slider;
    auto* handle = engine::UiBuild::AddImage(obj, "Handle", "switch_off", {0, 0}, {170, 64});
    handle->raycastTarget = false;
    s->handle = handle;
    const char* keys[2] = {"settings_off", "settings_on"};
    const float x[2] = {28, -28};
    for (int i = 0; i < 2; ++i) {
        auto* t = engine::UiBuild::AddText(obj, i == 0 ? "OffText" : "OnText", DialogBuild::Loc(keys[i]), {x[i], 0},
                                           {100, 50}, 28);
        s->statusTexts[i] = t->gameObject();
    }
    engine::Ref<SliderController> ref(s);
    slider->onValueChanged.AddListener([ref](float v) {
        if (auto* c = ref.get()) c->OnValueChanged(v);
    });
    // Draws the off state directly, without relying on a slider event. The handle and both texts
    // must exist by now.
    s->OnValueChanged(0);
    return s;
}

// If the slider is gone, the picture is still updated directly.
void SliderController::SetSlideValue(int value) {
    if (auto* s = slider.get()) s->SetValue(static_cast<float>(value));
    else OnValueChanged(static_cast<float>(value));
}

// Exactly 0.5 counts as on and 0.49 as off. The result also indexes handleSprites, so off must
// stay first there.
void SliderController::OnValueChanged(float value) {
    const int on = value < 0.5f ? 0 : 1;
    if (auto* h = handle.get()) h->sprite = handleSprites[on];
    if (auto* t = statusTexts[0].get()) t->SetActive(on == 0);
    if (auto* t = statusTexts[1].get()) t->SetActive(on == 1);
}

}  // namespace jambry
