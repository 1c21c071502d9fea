/*
 * Looks up the sprite for the ingredient's level, taking level 1 without a data controller; a
 * failed lookup or missing renderer leaves the picture alone.
 */
#include "kitchen/IngredientSpriteController.h"

#include "core/DataController.h"
#include "kitchen/CodeTable.h"

namespace jambry {

void IngredientSpriteController::Start() {
    foodSprite = GetComponent<engine::SpriteRenderer>();
    auto* dc = DataController::Instance.get();
    int level = dc ? dc->GetIngredientLevel(ingredientId) : 1;
    auto* sprite = CodeTable::At(sprites, level, "ingredient sprites");
    if (sprite && foodSprite) foodSprite->sprite = *sprite;
}

}  // namespace jambry
