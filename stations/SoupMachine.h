#pragma once
// The soup station: cooks one pot that fills every empty bowl at once, by itself; its body picture
// follows the station level and its skeleton the ingredient's.
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "stations/AutoCycleMachine.h"

#include <string>
#include <vector>

namespace jambry {

class SoupMachine : public AutoCycleMachine {
public:
    engine::Ref<engine::SpriteRenderer> machineBody;
    std::vector<std::string> machineBodiesSprites;  // by station level

    SoupMachine();

protected:
    void ApplyStartupLook() override;
    void OnDoneAnimation() override { PlayAnim("lv4", false); }
};

}  // namespace jambry
