#pragma once
// The ice-cream machine: a tap on it makes one batch of cones for every empty plate; a batch
// started while every plate is full is dropped at the hand-over.
#include "stations/BatchMachine.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

#include <string>
#include <vector>

namespace jambry {

class IceCreamMachine : public BatchMachine {
public:
    engine::Ref<engine::SpriteRenderer> machineBody;
    std::vector<std::string> machineBodiesSprites;  // by station level

    IceCreamMachine();

protected:
    void ApplyStartupLook() override;
};

}  // namespace jambry
