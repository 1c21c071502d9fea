#pragma once
// The plates of a station by progress: plate i takes part while the station is unlocked and i is
// below the unit count. The coffee saucers (machine id 1000) follow the coffee machine's level alone.
#include "engine/Component.h"
#include "engine/Object.h"
#include "stations/ServePlateController.h"

#include <vector>

namespace jambry {

class PlateLevelController : public engine::Component {
public:
    static constexpr int CocktailPlates = 1000;
    static constexpr int CocktailStation = 120;

    int machineId = 200;
    std::vector<engine::Ref<ServePlateController>> plates;
    bool isEvent = false;

    void Start() override;
};

}  // namespace jambry
