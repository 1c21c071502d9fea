#pragma once
// Links the shop and its offers to the layers around them: the analytics facades, the SDK's
// purchase log and the ad policy (ShopLinks), and the hub (its shop button, its shop seams and the
// popup chain's offer rows), building the shop into every new hub scene.
namespace jambry {

struct HubSceneParts;

class ShopWiring {
public:
    static void Link();
    // The shop and the offers into a new hub scene.
    static void BuildInHub(const HubSceneParts& parts);
};

}  // namespace jambry
