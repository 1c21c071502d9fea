#pragma once
// At most one toggle of the group is on; with allowSwitchOff false a tap cannot turn the on one off.
#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    std::vector<Toggle*> toggles() const;

    // Used by Toggle.
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t);

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
