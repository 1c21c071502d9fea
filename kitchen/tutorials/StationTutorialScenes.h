#pragma once
// The scripted station tutorial scenes of the later restaurants ("Restaurant2_1" ... "Restaurant14_1"):
// the restaurant's kitchen built as a tutorial scene, one placed customer ordering a dish of the
// station taught, and a MachineTutorialController pointing at its holder, station, topping and plate.
// The n-th tutorial scene of a restaurant teaches its n-th ingredient holder (the first when it has
// fewer); a step whose target the kitchen lacks or keeps locked is skipped with a log line.
#include "engine/Scene.h"

#include <string>
#include <vector>

namespace jambry {

class StationTutorialScenes {
public:
    struct Entry {
        int chapter;
        int level;
        const char* scene;
        int index;  // which holder of the kitchen it teaches, from 1
    };
    static const std::vector<Entry>& Entries();

    // Registers every scene of the table whose restaurant has a kitchen layout.
    static void Register();
    static void BuildScene(engine::Scene& scene);
};

}  // namespace jambry
