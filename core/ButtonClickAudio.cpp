/*
 * Turns mouse input into press, release and click feedback for one object. Update shrinks the
 * object when a press resolves to it and restores the scale on mouse up, wherever the pointer is
 * by then. The sound hangs on the button's onClick, connected in Start, so without a Button
 * nothing here triggers it.
 */
#include "core/ButtonClickAudio.h"

#include "core/AudioController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TapArea.h"
#include "engine/ui/Button.h"
#include "engine/ui/Selectable.h"

namespace jambry {

namespace {
// The object that answers a press on element: the nearest one at or above it with a control or
// a click feedback.
engine::GameObject* PressTarget(engine::GameObject* element) {
    // The walk stops at the first match, so a nested control takes the press and the button around
    // it does not shrink.
    for (auto* g = element; g; g = g->parent())
        if (g->GetComponent<engine::Selectable>() || g->GetComponent<ButtonClickAudio>() ||
            g->GetComponent<engine::TapArea>())
            return g;
    return nullptr;
}
}  // namespace

void ButtonClickAudio::Start() {
    originScale = transform().localScale;
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<ButtonClickAudio> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnPointerClick();
        });
    }
}

void ButtonClickAudio::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        const engine::TapHit hit = engine::Input::Raycast(engine::Input::mousePosition());
        if (hit.element && PressTarget(hit.element) == gameObject()) {
            pressed_ = true;
            OnPointerDown();
        }
    }
    // Tested after the press, so a down and an up seen in the same frame still restore the scale.
    if (pressed_ && engine::Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        OnPointerUp();
    }
}

void ButtonClickAudio::OnPointerDown() {
    if (!isNotScale) transform().localScale = originScale * 0.9f;
}

void ButtonClickAudio::OnPointerUp() {
    if (!isNotScale) transform().localScale = originScale;
}

void ButtonClickAudio::OnPointerClick() {
    if (btnClickAudio.empty()) return;
    if (auto* audio = AudioController::instance()) audio->PlaySfx(btnClickAudio);
}

}  // namespace jambry
