#pragma once
// The lock covers of a grill with two station groups (sausages and steaks): a cover shows over
// every grill unit of either group that is out of play.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/Machine.h"

#include <vector>

namespace jambry {

class GrillMachineController : public engine::Component {
public:
    std::vector<engine::Ref<Machine>> sausageMachines;
    std::vector<engine::Ref<Machine>> steakMachines;
    std::vector<engine::Ref<engine::GameObject>> sausageLocks;
    std::vector<engine::Ref<engine::GameObject>> steakLocks;

    void Start() override;
};

}  // namespace jambry
