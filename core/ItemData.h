#pragma once
// One booster item: cost in rubies and the levels from which it unlocks and appears.
#include "engine/Json.h"

#include <optional>
#include <string>
#include <utility>

namespace jambry {

struct ItemData {
    int id = 0;
    std::string itemName;
    std::string unlock;  // "chapter_level"
    int cost = 0;
    std::string appear;  // "chapter_level", may be empty

    bool IsUnlock() const;
    bool IsAppear() const;
    // {chapter, level} of unlock; {0, 0} when it doesn't read as two integers.
    std::pair<int, int> GetUnlockCondition() const;
    int GetUnlockChapter() const;
    std::string GetUnlockLevelName() const;
    std::string GetItemUnlockMessage() const;

    // The unlock rule of a "chapter_level" text: level 1 is always reached, any other level once
    // the level before it in the chapter has been won. An unreadable text is not reached.
    static bool IsLevelReached(const std::string& chapterAndLevel);
};
JAMBRY_JSON_RECORD(ItemData, id, itemName, unlock, cost, appear)

}  // namespace jambry
