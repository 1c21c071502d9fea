#pragma once
// What the level map of an event restaurant (51 or 52) shows for the player's event progress: the
// stage the highest won level belongs to, the keys in it, how far the map reaches (the next stage
// once the stage's key box was opened), its rows of three levels with the key box, the level to
// focus, the box's rewards and its preview.
#include <vector>

namespace jambry {

class EventDataController;

class EventMapPlan {
public:
    struct Plan {
        int h = 1;          // the highest won level (1 when none)
        int R = 0;          // the box progress of h's stage: (h − 1) / 5
        int stageEnd = 0;   // the first stage end at or above h, else the last one
        bool lastStage = false;
        int keys = 0;       // levels 1..stageEnd whose key is granted
        int visible = 0;    // the last level shown
        int focus = 1;
        bool boxOpened = false;  // the box of h's stage was opened
        std::vector<std::vector<int>> rows;  // level ids, three a row; the last may be empty (box only)
        bool box = false;   // the last row carries the key box
    };
    struct Reward {
        int gold = 0, ruby = 0, minutes = 0;
        std::vector<int> itemIds, itemAmounts;
        bool Empty() const { return gold <= 0 && ruby <= 0 && minutes <= 0 && itemIds.empty(); }
    };

    static Plan Make(EventDataController& events, int chapter);
    // The configured stage ends kept where they rise within 1..total, ending at total (one log line
    // per restaurant when that changed them).
    static std::vector<int> StageEnds(const std::vector<int>& configured, int total, int chapter);
    // The rows for levels 1..visible; the box rides on a last row of one or two levels, or gets a
    // row of its own after a full one.
    static std::vector<std::vector<int>> Rows(int visible);
    // The level's key is granted (its state has reached the level's key).
    static bool KeyGranted(EventDataController& events, int chapter, int id);
    // Levels 1..last whose key is granted.
    static int Keys(EventDataController& events, int chapter, int last);
    // The level the map marks as current: the next to play, past the end once all are won.
    static int CurrentLevel(EventDataController& events, int chapter);
    // The box of the stage ending at h: 5 → 60 min and 3 Second Chance; 10 → 50 rubies, 120 min and
    // one of seven boosters each; 15 → the same with two each; other stage ends give nothing.
    static Reward BoxReward(int h);
    // The preview a box shows before its keys are in (by h / 5): the amounts of the intro popup.
    static Reward Preview(int h);
    // The vertical scroll position that shows a level (rows 227 px apart).
    static int ScrollPos(int levelIndex, int rowCount);
};

}  // namespace jambry
