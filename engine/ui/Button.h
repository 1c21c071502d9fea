#pragma once
// A tappable control: onClick runs when a tap is pressed and released on it while it is interactable.
//
// One press, one action: a press that starts a road which ends later (a purchase, a claim that
// waits, an advertisement, a paid replay) holds its button. HoldPressed() called from inside the
// onClick returns a token; while any token of the button lives the button still takes the taps
// that land on it but does nothing with them. The road's callbacks keep the token, so the hold
// ends with them however the road ends (granted, failed, cancelled, or dropped).
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <memory>

namespace engine {

class Button : public Selectable {
public:
    using Hold = std::shared_ptr<const void>;

    UiEvent<> onClick;
    void OnPointerClick() override;

    // A token holding this button (the same one while the button is held already).
    Hold HoldPress();
    bool held() const { return !hold_.expired(); }
    // A token holding the button whose onClick runs now; empty outside one.
    static Hold HoldPressed();

private:
    std::weak_ptr<const void> hold_;
};

}  // namespace engine
