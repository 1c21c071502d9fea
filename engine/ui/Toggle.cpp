/*
 * Holds an on/off state and keeps its graphic and group in step with it. Taps and setters meet in
 * Set, where the group may overrule the request before the graphic changes and listeners are told.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
    if (auto* g = group_.get()) g->Unregister(this);
}

void Toggle::Awake() {
    if (auto* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
    if (auto* old = group_.get()) old->Unregister(this);
    group_ = g;
    if (!g) return;
    g->Register(this);
    // A toggle that joins while on is announced like one just switched on.
    if (isOn_) g->NotifyToggleOn(this);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick() { SetIsOn(!isOn_); }

void Toggle::Set(bool on, bool notify) {
    const bool was = isOn_;
    isOn_ = on;
    if (auto* g = group_.get()) {
        // The last toggle on in a group that may not be empty stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(this);
        }
    }
    // Compares the final state, so a refused switch-off ends here without an event.
    if (isOn_ == was) return;
    if (auto* gr = graphic.get()) gr->SetEnabled(isOn_);
    if (notify) onValueChanged.Invoke(isOn_);
}

}  // namespace engine
