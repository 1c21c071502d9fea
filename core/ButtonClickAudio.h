#pragma once
// Feedback of a button: a click sound through the sound service (so the effects switch applies)
// and, unless isNotScale, a shrink to 90 % of its own scale while pressed.
#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace jambry {

class ButtonClickAudio : public engine::Component {
public:
    std::string btnClickAudio;  // click sound; empty: none
    bool isNotScale = false;
    engine::Vec3 originScale = engine::Vec3::One();

    void OnPointerDown();
    void OnPointerUp();
    void OnPointerClick();
    void OnClick() {}

    void Start() override;
    // Follows the pointer: a press that lands on this button (or a child of it that no other
    // control takes) is a pointer down here; its release is the pointer up.
    void Update() override;

private:
    bool pressed_ = false;
};

// Marks some buttons in the scene; it has no behaviour.
class ButtonScaler : public engine::Component {};

}  // namespace jambry
