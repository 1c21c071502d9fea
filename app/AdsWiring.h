#pragma once
// Puts the ad policy and the mediation wrapper into the start scene and links the game core's ad
// entry points (the reward popup's video doubling, the player classification's ad start, the
// no-video warning) to them.
#include "engine/GameObject.h"

namespace jambry {

class AdsWiring {
public:
    // The persistent "AdsController" and "MaxAdsController" objects, and the popup registry's
    // no-video warning.
    static void AddToStartScene();
    // The core's ad links.
    static void Link();
};

}  // namespace jambry
