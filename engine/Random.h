#pragma once
// The game's random numbers: deterministic for a seed (std::mt19937 with our own distributions, so
// the results don't depend on the standard library). Unseeded, it starts from a random seed.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive] (either order of the bounds).
    static float Range(float min, float maxInclusive);
    // Uniform in [0, 1].
    static float value();
    // Uniform in the disc of radius 1.
    static Vec2 insideUnitCircle();
};

}  // namespace engine
