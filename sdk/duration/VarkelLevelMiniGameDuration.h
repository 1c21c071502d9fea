#pragma once
// The duration of a level's mini-game (saved, one key at a time).
#include "sdk/duration/VarkelDuration.h"

namespace jambry {

class VarkelLevelMiniGameDuration : public VarkelDuration, public DurationSingleton<VarkelLevelMiniGameDuration> {
public:
    VarkelLevelMiniGameDuration()
        : VarkelDuration("varkel_level_mini_game_duration", VarkelDurationMode::SingleKey, true) {}
};

}  // namespace jambry
