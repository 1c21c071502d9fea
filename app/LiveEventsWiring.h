#pragma once
// Wires the live events (season pass, event-restaurant maps, Christmas window and packs) into the
// hub and the store: their hub seams, their hub buttons, the reward popup and store purchases.
#include "engine/Scene.h"

namespace jambry {

class LiveEventsWiring {
public:
    // The hub seams and the purchase link (the shop's purchase road).
    static void Link();
    // Adds the live events' buttons to a built hub scene.
    static void AddToHub(engine::Scene& scene);
    static void Unlink();
    // The persistent Christmas calendar, in the start scene.
    static void AddToStartScene();
};

}  // namespace jambry
