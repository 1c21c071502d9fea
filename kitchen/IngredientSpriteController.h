#pragma once
// A dish or ingredient picture chosen by the upgrade level of one ingredient (trial upgrades
// included), read once when the component starts.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

#include <string>
#include <vector>

namespace jambry {

class IngredientSpriteController : public engine::Component {
public:
    int ingredientId = 1100;
    std::vector<std::string> sprites;  // index: level - 1
    engine::Ref<engine::SpriteRenderer> foodSprite;

    void Start() override;
};

}  // namespace jambry
