#pragma once
// The crepe pans: the pans in play are switched on, and the one body picture for the current
// number of pans shows.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "stations/Machine.h"

#include <vector>

namespace jambry {

class CrepeMachineSpriteController : public engine::Component {
public:
    std::vector<engine::Ref<Machine>> crepeMachines;
    std::vector<engine::Ref<engine::SpriteRenderer>> crepeSprites;  // body i for i + 1 pans

    void Start() override;
};

}  // namespace jambry
