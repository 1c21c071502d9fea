#pragma once
// The units of one station as a group: when the level scene wakes, it keeps the units the
// player's progress allows (unlocked, and below the unit count of the station level) and shows the
// tap area of the station level; a tap on that area passes to the units of that level in turn.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/TapHandler.h"
#include "stations/Machine.h"

#include <vector>

namespace jambry {

class MultiMachineController : public engine::Component, public engine::TapHandler {
public:
    std::vector<engine::Ref<Machine>> machines;                     // unit i at index i
    std::vector<engine::Ref<engine::GameObject>> machineColliders;  // one tap area per station level
    int machineLevel = 1;
    bool isEvent = false;
    bool isMachineUnlock = false;
    int machineCount = 0;

    void Awake() override { OnAwake(); }
    // Asks units 0 to machineLevel - 1 in order to serve; stops at the first that does.
    void OnSelect(int finger = 0);
    void OnPress() override { OnSelect(0); }

protected:
    // The early start-up step, before the stations' own start.
    virtual void OnAwake();
    // Unit i takes part.
    bool InPlay(size_t i) const { return isMachineUnlock && static_cast<int>(i) < machineCount; }
};

}  // namespace jambry
