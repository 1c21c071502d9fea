#pragma once
// Builds the ice-cream truck on the restaurant map (the truck button with its badge and lock
// bubble) and its claim and upgrade popups.
#include "engine/GameObject.h"

namespace jambry {

class IceCreamController;

class IceCreamTruckBuilder {
public:
    // mapParent: where the truck stands; popups: the parent of the two popups.
    static IceCreamController* Build(engine::GameObject* mapParent, engine::GameObject* popups);
};

}  // namespace jambry
