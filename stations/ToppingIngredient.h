#pragma once
// A tray of one topping: a tap merges it into the dish on the first of its plates that accepts it.
// When none does, the tray points at what comes first: the toppings that go on before it hop, or
// an empty plate hops, or the raw-ingredient holder hops.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapHandler.h"
#include "stations/IngredientHolder.h"
#include "stations/ServePlateController.h"

#include <string>
#include <vector>

namespace jambry {

class ToppingIngredient : public engine::Component, public engine::TapHandler {
public:
    int foodId = 10;
    std::vector<std::string> sprites;
    std::vector<engine::Ref<ServePlateController>> plates;
    std::vector<engine::Ref<ToppingIngredient>> priorityIngredient;
    engine::Ref<IngredientHolder> ingredientHolders;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isEvent = false;
    bool isIngredientUnlocked = false;
    engine::Vec3 originScale = engine::Vec3::One();
    engine::Vec3 originPosition;
    bool canAddIngredient = false;

    void Start() override;
    void OnSelect(int finger = 0) { (void)finger; AddIngredient(); }
    void OnSelectUp(int finger = 0) { (void)finger; }
    void OnPress() override { OnSelect(0); }

    void AddIngredient();
    // The warning hop.
    void CookingWarning();
};

}  // namespace jambry
