#pragma once
// Plate places by the upgrade level of a station: one plate sits in the middle at level 1, two
// plates share the space at level 2, and the scene's three places stay at level 3.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "stations/ServePlateController.h"

#include <vector>

namespace jambry {

class AlignPlatePosition : public engine::Component {
public:
    int id = 0;
    std::vector<engine::Vec3> positionList;  // world positions
    std::vector<engine::Ref<ServePlateController>> servePlates;

    void Start() override;
};

}  // namespace jambry
