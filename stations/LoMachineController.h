#pragma once
// The lock covers of the lobster pots: a cover shows over every pot that is out of play.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/Machine.h"

#include <vector>

namespace jambry {

class LoMachineController : public engine::Component {
public:
    std::vector<engine::Ref<Machine>> lobsterMachine;
    std::vector<engine::Ref<engine::GameObject>> steakLocks;

    void Start() override;
};

}  // namespace jambry
