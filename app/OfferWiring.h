#pragma once
// Links the offers (piggy bank, seasonal packs, customer skins, energy refill, no-ads badges) to
// the store, the hub and the analytics facades, and puts their hub parts into the hub scene.
#include "platform/Store.h"

namespace engine {
class Scene;
}

namespace jambry {

class OfferWiring {
public:
    // The offers' links; purchases go through this store until Unlink.
    static void Link(platform::IStore& store);
    static void Unlink();
    // The offers' buttons and icons in the hub scene just built.
    static void AddToHub(engine::Scene& scene);
};

}  // namespace jambry
