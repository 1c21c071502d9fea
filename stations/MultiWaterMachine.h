#pragma once
// A group of drink dispensers: shows the units and the body of the current upgrade level, and
// passes a tap to the dispensers of that level in turn.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TapHandler.h"
#include "stations/Machine.h"

#include <vector>

namespace jambry {

class MultiWaterMachine : public engine::Component, public engine::TapHandler {
public:
    std::vector<engine::Ref<engine::GameObject>> machineBodies;    // one per level
    std::vector<engine::Ref<Machine>> machines;                     // the grouped dispensers
    std::vector<engine::Ref<engine::GameObject>> machineColliders;  // tap areas, one per level
    bool isEvent = false;
    int machineLevel = 1;
    engine::Vec3 originScale = engine::Vec3::One();

    void Start() override;
    // Asks dispensers 0 to machineLevel - 1 in order; true at the first that served.
    bool ServeFood();
    void OnSelect(int finger = 0) {
        (void)finger;
        ServeFood();
    }
    void OnPress() override { OnSelect(0); }
};

}  // namespace jambry
