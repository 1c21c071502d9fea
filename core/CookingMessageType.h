#pragma once
// Codes of the game's message bus. The numbers are fixed: gaps have no name and are never sent.
#include <cstdint>

namespace jambry {

enum class CookingMessageType : std::int32_t {
    OnGameStart = 0,
    OnGameEnd = 1,
    OnWinGame = 2,
    OnLoseGame = 3,
    OnCombo3 = 4,
    OnCombo4 = 5,
    OnCombo5 = 6,
    OnCoinChange = 7,
    OnConditionViolate = 11,
    HeartGoal = 12,
    OnUseItem = 13,
    OnUpgradeIngredient = 14,
    OnUpgradeMachine = 15,
    OnFoodOrder = 101,
    OnFoodServed = 151,
    OnOrderCompleted = 152,
    OnHeartReceived = 153,
    OnOpenLevelSelect = 201,
    OnFoodBurned = 301,
    OnTutorialToolPanelActive = 302,
};

}  // namespace jambry
