#pragma once
// Links the reward features (achievements, daily quests, the daily login calendar) to level play
// and to the hub, which sit beside them in the layering.
namespace engine {
class Scene;
}

namespace jambry {

class RewardsWiring {
public:
    // The level seams and hub providers the reward features answer.
    static void Link();
    // The reward buttons and popups of the hub scene being built (after the hub's own builder).
    static void AddToHub(engine::Scene& hub);
};

}  // namespace jambry
