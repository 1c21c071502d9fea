#pragma once
// A tray of one raw ingredient: a tap hands it to the first of its stations that takes it.
// A tray whose ingredient is locked for the level shows no picture and ignores taps.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "engine/TapHandler.h"
#include "stations/Machine.h"

#include <string>
#include <vector>

namespace jambry {

class IngredientHolder : public engine::Component, public engine::TapHandler {
public:
    int id = 0;  // the raw ingredient
    std::vector<std::string> sprites;  // by ingredient level
    std::vector<engine::Ref<Machine>> machines;  // in order of preference
    std::string clickAudio;
    bool isEvent = false;
    engine::Vec3 originScale = engine::Vec3::One();
    bool isIngredientUnlocked = false;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vec3 originPosition;

    void Start() override;
    void OnSelect(int finger = 0) { (void)finger; AddIngredient(); }
    void OnPress() override { OnSelect(0); }

    // One accepted tap: pop, click, and the first active station that takes the ingredient.
    void AddIngredient();
    // The hint hop.
    virtual void Pulse();
};

}  // namespace jambry
