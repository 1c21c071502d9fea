#pragma once
// The level's top bar as the kitchen shows it: the goal progress ("gain/goal"), what is left of
// the limit (seconds or customers), the gold collected and the running combo, refreshed each frame
// from the level loop and the combo bar.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace jambry {

class ComboBarController;
class GameController;

class LevelHud : public engine::Component {
public:
    engine::Ref<engine::Text> objectiveText, limitText, goldText, comboText;

    void Update() override;

    // The texts for a level loop's counters.
    static std::string ObjectiveLine(const GameController& game);
    static std::string LimitLine(const GameController& game);

private:
    void ShowRuleIcons(GameController& game);

    engine::Ref<GameController> game_;
    bool iconsShown_ = false;
    engine::Ref<ComboBarController> combo_;
};

}  // namespace jambry
