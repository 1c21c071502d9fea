/*
 * Shows the state of the running level as label texts and rule icons. Update looks for the level
 * loop and the combo bar until both are found, sets the icons once, and then rebuilds the strings
 * each frame from the loop's counters. Until there is a level loop it changes nothing; a missing
 * combo bar merely counts as a combo of zero.
 */
#include "kitchen/scene/LevelHud.h"

#include "engine/World.h"
#include "engine/ui/Image.h"
#include "kitchen/ComboBarController.h"
#include "kitchen/GameController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace jambry {
namespace {

// Skips a missing label and leaves an equal text alone, so a frame without a change writes
// nothing.
void Set(engine::Text* t, std::string value) {
    if (t && t->text != value) t->text = std::move(value);
}

}  // namespace

std::string LevelHud::ObjectiveLine(const GameController& game) {
    return fmt::format("{}/{}", game.ObjectiveGain(), game.levelData.Objective());
}

std::string LevelHud::LimitLine(const GameController& game) {
    const auto& level = game.levelData;
    switch (level.LimitType()) {
        case 1: {
            // With a limit of 60, 10 bonus seconds and 12.3 played, 57.7 remain and show as "58
            // s"; rounding up keeps "1 s" until time runs out.
            const float left = static_cast<float>(level.Limit() + game.bonusTime) - game.playTime;
            return fmt::format("{} s", std::max(0, static_cast<int>(std::ceil(left))));
        }
        case 2:
            return fmt::format("{} left", std::max(0, level.Limit() + game.bonusCustomer - game.totalServerCustomer));
        default:
            return "";
    }
}

void LevelHud::ShowRuleIcons(GameController& game) {
    auto show = [](engine::GameObject* icon, const std::vector<std::string>& sprites, int code) {
        if (!icon) return;
        // Codes count from 1, so code 2 takes sprites[1]; 0 or a code past the list hides the
        // icon.
        const bool has = code >= 1 && code <= static_cast<int>(sprites.size());
        icon->SetActive(has);
        if (auto* image = icon->GetComponent<engine::Image>(); image && has)
            image->sprite = sprites[static_cast<size_t>(code - 1)];
    };
    show(game.objectiveIcon.get(), game.objectiveSprites, game.levelData.ObjectiveType());
    show(game.limitIcon.get(), game.limitSprites, game.levelData.LimitType());
    show(game.conditionIcon.get(), game.conditionSprites, game.levelData.ConditionType());
    iconsShown_ = true;
}

void LevelHud::Update() {
    if (!game_) game_ = engine::FindObjectOfType<GameController>();
    if (!combo_) combo_ = engine::FindObjectOfType<ComboBarController>();
    auto* game = game_.get();
    if (!game) return;
    if (!iconsShown_) ShowRuleIcons(*game);
    Set(objectiveText.get(), ObjectiveLine(*game));
    Set(limitText.get(), LimitLine(*game));
    Set(goldText.get(), std::to_string(game->totalGold));
    const int combo = combo_ ? combo_->combo : 0;
    Set(comboText.get(), combo > 0 ? fmt::format("Combo x{}", combo) : std::string());
}

}  // namespace jambry
