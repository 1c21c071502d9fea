/*
 * Tells whether a chapter and id pair is on the configured list, by a linear scan that needs both
 * numbers to match.
 */
#pragma once
// The free-boost levels ("free_boost_level_data").
#include "core/FreeBoostLevel.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct FreeBoostLevelData {
    std::vector<FreeBoostLevel> FreeBoostLevels;

    bool IsFreeBoostLevel(int chapter, int id) const {
        for (const auto& f : FreeBoostLevels)
            if (f.chapter == chapter && f.id == id) return true;
        return false;
    }
};
JAMBRY_JSON_RECORD(FreeBoostLevelData, FreeBoostLevels)

}  // namespace jambry
