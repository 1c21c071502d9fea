#pragma once
// Saved progress of one level: its finished sub-levels (0 to 3).
#include "engine/Json.h"

#include <algorithm>

namespace jambry {

struct LevelState {
    int chapterId = 0;
    int id = 0;
    int level = 0;

    LevelState() = default;
    LevelState(int chapter, int levelId) : chapterId(chapter), id(levelId) {}

    int Level() const { return level; }
    void SetLevel(int value) { level = std::min(value, 3); }
};
JAMBRY_JSON_RECORD(LevelState, chapterId, id, level)

}  // namespace jambry
