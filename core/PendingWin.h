#pragma once
// A won level the hub has not applied yet, kept in the preferences ("pending_win") from the win
// until the hub's start-up pays it, so a kill in between (an ad on the way) loses nothing.
// stateBefore is the level's state when it was won: the hub pays the win only while the save
// still holds that state, so a record left by a kill after the paying save is not paid twice.
#include "engine/Json.h"

namespace jambry {

struct PendingWin {
    int chapter = 0;
    int id = 0;
    int gold = 0;
    int stateBefore = 0;
};
JAMBRY_JSON_RECORD(PendingWin, chapter, id, gold, stateBefore)

}  // namespace jambry
