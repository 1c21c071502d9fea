#pragma once
// Hands level play's achievement calls (a dish served, a combo, a heart, a won level's boosters
// and restaurant round) to the achievement counters.
namespace jambry {

class AchivementLinks {
public:
    // Fills the achievement entries of the level seams.
    static void Link();
};

}  // namespace jambry
