#pragma once
// The game's tutorial trigger definitions, each with its id, bus code, test values and overlay:
// the list the scripted-event registry initiates at Play.
#include "core/GameEvent.h"
#include "engine/GameObject.h"

#include <memory>
#include <vector>

namespace jambry {

class TutorialTriggers {
public:
    // Saved ids of the triggers (kept stable: the save records them).
    static constexpr int ConditionBase = 100;        // + condition code 1-3
    static constexpr int TimeLimitBase = 110;        // + limit code
    static constexpr int ConditionViolateBase = 120; // + condition code (never saved)
    static constexpr int FoodToss = 130;
    static constexpr int HeartGoal = 140;
    static constexpr int ReadyCooking = 150;
    static constexpr int PlayBtn = 160;
    static constexpr int ToolPanel = 203;            // the upgrade tabs open once it is recorded
    static constexpr int FoodBase = 1000000;         // + dish id

    // A dish whose first order is explained, and whether it is a drink (its overlay then serves it).
    struct NewDish {
        int foodId = 0;
        bool drink = false;
    };
    // Every orderable dish of the kitchens, each once, but those the first-play scenes of
    // restaurant 1 teach and dish 1000 (never explained).
    static std::vector<NewDish> NewDishes();

    // The play-button pointer of the level map (hub content, set by the app); empty: the trigger
    // logs and completes without it.
    inline static engine::Template playButtonPointer;
    // The pointer at the level detail's station tab when level 1-6 is selected (hub content, set
    // by the app); empty: the trigger logs and completes without it.
    inline static engine::Template toolPanelPointer;

    static std::vector<std::unique_ptr<GameEvent>> Definitions();
};

}  // namespace jambry
