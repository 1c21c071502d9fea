#pragma once
// A tappable control: onClick runs when a tap is pressed and released on it while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UiEvent<> onClick;
    void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace engine
