#pragma once
// Saved level of one ingredient; levels stop at 3.
#include "engine/Json.h"

#include <algorithm>

namespace jambry {

struct IngredientState {
    int id = 0;
    int level = 0;

    IngredientState() = default;
    IngredientState(int ingredientId, int ingredientLevel) : id(ingredientId), level(ingredientLevel) {}

    int Level() const { return level; }
    void SetLevel(int value) { level = std::min(value, 3); }
};
JAMBRY_JSON_RECORD(IngredientState, id, level)

}  // namespace jambry
