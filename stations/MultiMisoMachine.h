#pragma once
// The miso pots as a group: the units as any station group, and the bowls that go with them.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/MultiMachineController.h"

#include <vector>

namespace jambry {

class MultiMisoMachine : public MultiMachineController {
public:
    std::vector<engine::Ref<engine::GameObject>> plates;  // plate i goes with unit i

protected:
    void OnAwake() override;
};

}  // namespace jambry
