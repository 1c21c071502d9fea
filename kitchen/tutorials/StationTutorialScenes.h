#pragma once
// The scripted station tutorial scenes of the later restaurants ("Restaurant2_1" ... "Restaurant14_1"):
// the restaurant's kitchen built as a tutorial scene, one placed customer ordering a dish of the
// station taught, and the lesson of that station pointing at its holder, station, topping and plate.
// Each scene names the station it teaches and the kind of lesson; the dish ordered is the smallest
// dish of that station open at the level. A step whose target the kitchen lacks or keeps locked is
// skipped with a log line.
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
        int station;       // the id of the station taught (0: none, the pudding booster)
        const char* lesson;  // "Machine", "Burger", "Pudding", "IceCream", "Yakitori", "Fill" (a
                             // station filled by a tap), "FoieGras", "Asparagus", "Restaurant6"
        int second = 0;      // the station of a second pass, or the side station
    };
    static const std::vector<Entry>& Entries();

    // Registers every scene of the table whose restaurant has a kitchen layout.
    static void Register();
    static void BuildScene(engine::Scene& scene);
};

}  // namespace jambry
