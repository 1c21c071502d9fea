#pragma once
// One dish of the restaurant as a factory holds it: its definition and the builder of its object.
// The factory gives each copy this definition.
#include "engine/GameObject.h"
#include "stations/LevelPlayServices.h"

namespace jambry {

struct DishTemplate {
    FoodBaseDefinition foodBase;
    engine::Template build;
};

}  // namespace jambry
