#pragma once
// Base of the offer popups that sit on the back-navigation stack: it remembers the entry its
// registration pushed and, when it closes, takes out that entry only (never one another popup
// pushed), once; a second close while the first is still under way is ignored.
#include "core/UIType.h"
#include "core/UIView.h"

namespace jambry {

class OfferPopup : public UIView {
public:
    bool closing() const { return closing_; }

protected:
    // After the registry setter pushed kind for this popup.
    void Pushed(UIType kind) { pushed_ = kind; }
    // Starts the close: false (nothing done) when a close already started. Takes this popup's own
    // stack entry out, then plays "Disappear" and removes the popup after the delay.
    bool BeginClose(HideSteps steps);
    bool BeginClose() { return BeginClose(HideSteps{.destroy = true}); }

private:
    UIType pushed_ = UIType::none;
    bool closing_ = false;
};

}  // namespace jambry
