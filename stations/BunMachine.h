#pragma once
// The bun tray: each tap puts one bun on the first free active plate, where the burger is then
// assembled by merging further ingredients.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"
#include "stations/Machine.h"
#include "stations/ServePlateController.h"

#include <string>
#include <vector>

namespace jambry {

class BunMachine : public Machine {
public:
    std::vector<engine::Ref<ServePlateController>> plates;
    std::vector<std::string> sprites;  // tray pictures by ingredient level
    std::string clickAudio;
    bool isEvent = false;
    engine::Ref<engine::SpriteRenderer> ingredientSprite;
    bool isIngredientUnlocked = false;
    engine::Vec3 originScale = engine::Vec3::One();

    bool FillIngredent() override { return false; }
    // Puts one bun on the first free active plate; true when a plate took it.
    bool ServeFood() override;
    void TossFood() override {}
    void BackToWorkingStatus() override {}
    void OnSelect(int finger = 0) override;
    void OnSelectUp(int finger = 0) override;

    void Start() override;
};

}  // namespace jambry
