#pragma once
// The combo bar: every served dish raises the combo by one; combos of 3, 4 and 5 pay a gold
// bonus, play a sound and announce themselves; the combo falls back to 0 when no dish is served
// within the window (2 s, 1.5 s for strong players). After 5 the next serve gives 1.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

#include <array>
#include <string>
#include <vector>

namespace jambry {

class GameController;

class ComboBarController : public engine::Component {
public:
    static constexpr int COMBO_COOLDOWN = 2;

    int combo = 0;
    float comboTimeStamp = 0;
    bool isTut = false;
    engine::Template goldBonusEffect;  // carries a ComboTextController
    engine::Template combo3Effect, combo4Effect, combo5Effect;
    std::array<int, 3> combosBonus{5, 10, 20};
    std::vector<std::string> comboSoundSfx;  // index combo - 3
    engine::Ref<engine::Image> comboCountDown;
    std::vector<engine::Ref<engine::GameObject>> comboLevels;
    engine::Ref<engine::GameObject> bgComboLevel, headerComboLevel;
    bool isPro = false;
    engine::Ref<GameController> gameController;

    int Combo() const { return combo; }
    void SetCombo(int value);
    // The window in seconds for this player.
    float Window() const { return isPro ? 1.5f : static_cast<float>(COMBO_COOLDOWN); }
    void SpawnComboEffect(engine::Vec3 spawnPos, int comboValue);

    void Start() override;
    void Update() override;
};

}  // namespace jambry
