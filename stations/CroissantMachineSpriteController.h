#pragma once
// The croissant ovens: the units in play are switched on, and a lock picture shows over each of
// the others.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "stations/Machine.h"

#include <vector>

namespace jambry {

class CroissantMachineSpriteController : public engine::Component {
public:
    std::vector<engine::Ref<Machine>> croissantMachines;
    std::vector<engine::Ref<engine::GameObject>> crepeLockSprites;

    void Start() override;
};

}  // namespace jambry
