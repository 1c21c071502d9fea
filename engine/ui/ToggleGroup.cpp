/*
 * Holds its toggles by handles that read as null once a toggle is gone, and walks a plain copy of
 * the list, so a SetIsOn that leads back into Register or Unregister does not disturb the loop.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (auto* t = r.get()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto* t : toggles())
        if (t->isOn()) return true;
    return false;
}

// Lifts allowSwitchOff for the walk and puts it back after, so the last toggle that is on can go
// off too.
void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (auto* t : toggles()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

// Empty handles go first; a toggle already in the list is not added twice.
void ToggleGroup::Register(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return !r; }),
                   toggles_.end());
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
    for (auto* t : toggles())
        if (t != on && t->isOn()) t->SetIsOn(false);
}

}  // namespace engine
