#pragma once
// The strip of five level slots of the event restaurants' end panels: the block of five levels
// that holds the level just played, each finished, next to play (framed) or still locked.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace jambry {

struct EventLevelStrip {
    static constexpr int Slots = 5;

    engine::Ref<engine::Text> countDownText;
    std::vector<engine::Ref<engine::Text>> levelsText;
    std::vector<engine::Ref<engine::Image>> levelsIcon;
    std::vector<engine::Ref<engine::GameObject>> ticks, focusFrames;
    std::vector<std::string> levelIconSprites;  // 0 finished, 1 next to play, 2 locked

    // The first id of the block of five that holds levelId.
    static int FirstOfBlock(int levelId) { return (levelId - 1) / Slots * Slots + 1; }
    // Fills the strip for level levelId of event restaurant chapter; slots the panel lacks are
    // skipped with one log line.
    void Build(int chapter, int levelId);
};

}  // namespace jambry
