#pragma once
// The display side of the level loop: the top bar (goal icon with its progress bar and "gain/goal"
// text, limit icon with what is left of it, condition icon, the icons of the boosters active in
// this play), the pulse of the goal progress each time the gain changes, the hint hand that points
// at the next useful object after 5 s of idle play, and the marks that show once what was upgraded
// since the last level. The level controller owns the state; these steps read and write it.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace jambry {

class GameController;

class LevelDisplay {
public:
    // The sprite for a rule code (index code - 1); empty, with one log line, when the array is
    // shorter than the code.
    static std::string SpriteFor(const std::vector<std::string>& sprites, int code, const char* what);
    // Shows the sprite on the object's image (an empty sprite hides the object).
    static void ShowSprite(engine::GameObject* obj, const std::string& sprite);

    static void SetupTopBar(GameController& game);
    static void DisplayActiveIcon(GameController& game);
    // What is left of the limit, never below 0 (0 for levels without a limit).
    static int LimitLeft(const GameController& game);
    static void DisplayGameLimit(GameController& game);
    static void UpdateObjectiveGain(GameController& game);
    // The goal-progress animation, once per frame.
    static void AnimateObjectiveProgress(GameController& game);
    // The bar's fill for a gain: gain / goal, full for a goal of 0 or less.
    static float TargetFill(int gain, int goal);

    // The hint search; true when the hand was placed.
    static bool CanEnableInstructionHand(GameController& game);
    // The idle timer and the tap check, once per frame.
    static void UpdateHintHand(GameController& game);

    // The scene scan 3 s after start.
    static void FindSceneObjects(GameController& game);
    static void CheckAndShowEffectUpgrade(GameController& game);
    static void SetEffecLsfHolderUpgrade(GameController& game, const std::vector<int>& list);
    static void SetEffecTopingUpgrade(GameController& game, const std::vector<int>& list);
    static void SetEffecMachineUpgrade(GameController& game, const std::vector<int>& list);
    static void SetEffectPlatesUpgrade(GameController& game, const std::vector<int>& list);
};

}  // namespace jambry
