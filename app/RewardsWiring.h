#pragma once
// Links the reward features (achievements, daily quests, the daily login calendar) to level play
// and to the hub, which sit beside them in the layering.
namespace jambry {

class RewardsWiring {
public:
    // The level seams and hub providers the reward features answer.
    static void Link();
};

}  // namespace jambry
