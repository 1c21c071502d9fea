#pragma once
// Links the offers (piggy bank, seasonal packs, customer skins, energy refill, no-ads badges) to
// the store, the hub and the analytics facades, and puts their hub parts into the hub scene.
namespace engine {
class Scene;
}

namespace jambry {

class OfferWiring {
public:
    // The offers' links.
    static void Link();
    static void Unlink();
    // The offers' buttons and icons in the hub scene just built.
    static void AddToHub(engine::Scene& scene);
};

}  // namespace jambry
