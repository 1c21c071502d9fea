#pragma once
// Links the small reward popups to the services above them: the gift-code popup to the service
// SDK's gift-code check, and to the hub's settings popup (its gift-code button).
namespace engine {
class Scene;
}

namespace jambry {

class RewardPopupsWiring {
public:
    static void Link();
    // Called after the hub scene is built.
    static void AddToHub(engine::Scene& hub);
};

}  // namespace jambry
