#pragma once
// Base of the tappable UI controls. Pointer handling is driven by Input.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    // Active, enabled, interactable and not switched off by a CanvasGroup above it.
    bool IsInteractable() const;

    // Called by Input on the control under the pointer (interactable ones only).
    virtual void OnPointerDown(Vec2 /*screen*/) {}
    virtual void OnPointerDrag(Vec2 /*screen*/, Vec2 /*delta*/) {}
    virtual void OnPointerClick() {}
};

}  // namespace engine
