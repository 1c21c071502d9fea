#pragma once
// The level loop of one restaurant level: starts the level, runs its play phases, offers continue
// items when play stops, decides win or lose, works out the reward, reports the result and opens
// the result panel. Customers, stations, the combo bar and the boosters report to it through the
// hooks below; the rest of the level reads its flags. Other components find it by type.
#include "core/LevelData.h"
#include "core/Message.h"
#include "core/UIType.h"
#include "core/UIView.h"
#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "stations/LevelPlayServices.h"

#include <string>
#include <vector>

namespace jambry {

class EndGameItemPanel;
class IngredientHolder;
class LosePanelController;
class Machine;
class PausePanelController;
class ServePlateController;
class ToppingIngredient;
class WinPanelController;

class GameController : public engine::Component, public ILevelHooks {
public:
    enum class HandState { ONSHOW = 0, ONHIDE = 1 };
    struct BoosterItem {
        int id = 0;
        engine::Ref<engine::GameObject> booster;
    };

    // Sound clips.
    std::string winAudio, loseAudio, backgroundMusic, objectiveUpdateAudio;
    // Panels and effects. In event restaurants winPanel and losePanel hold the event panels.
    engine::Ref<PausePanelController> pausePanel;
    engine::Ref<engine::Animator> ObjecttiveIconAnim;
    engine::Ref<WinPanelController> winPanel;
    engine::Ref<LosePanelController> losePanel;
    engine::Ref<engine::GameObject> progressSkeleton;
    engine::Ref<engine::GameObject> noInternetPanel;
    engine::Ref<EndGameItemPanel> itemPanel;
    // Top bar: the icon objects carry an Image.
    engine::Ref<engine::GameObject> objectiveIcon, objectiveProgress, limitIcon, conditionIcon;
    engine::Ref<engine::Text> objectiveProgressText, limitText;
    // The goal display the progress pulse scales (the bar with its text); the bar when unset.
    engine::Ref<engine::GameObject> objectiveDisplay;
    engine::Ref<engine::GameObject> btnCheat;
    std::vector<std::string> objectiveSprites, limitSprites, conditionSprites;  // index: code - 1
    std::vector<BoosterItem> boosterItems;
    // Goal-progress animation state.
    float currentFillAmount = 0, targetFillAmount = 0, currentScale = 0, timeStamp = 0;
    int tmpGain = 0, objectiveGain = 0;

    std::vector<int> servedFoods, throwFoods, burnedFoods;
    int totalUnservedCustomer = 0;
    int totalServerCustomer = 0;
    int totalCustomerVisited = 0;
    int totalGold = 0;
    int comboGold = 0;
    int totalHeart = 0;
    int bonusCustomer = 0;
    int bonusTime = 0;
    int itemUsed = 0;
    float playTime = 0;
    LevelData levelData;
    bool waiting = false;
    bool isShowAds = false;
    std::vector<int> activeItems;
    bool isCheat = false;
    bool isPuddingActive = false;
    bool isTut = false;
    bool isEvent = false;
    bool isPlaying = false;
    bool isSentMessage = false;
    bool isEndGame = false;
    // Hint hand.
    HandState currentState = HandState::ONHIDE;
    std::vector<engine::Ref<ServePlateController>> plates;
    std::vector<engine::Ref<Machine>> machines;
    std::vector<engine::Ref<IngredientHolder>> lstHolder;
    std::vector<engine::Ref<ToppingIngredient>> toppings;
    engine::Ref<engine::GameObject> hand;
    float timeShowHand = 0;
    bool canShowHand = true;
    int countLevelPlay = 0;
    int counterTimePlay = 0;

    bool IsShowAds() const { return isShowAds; }
    void SetIsShowAds(bool v) { isShowAds = v; }

    // ---- Hooks ----
    void OnFoodServed(int foodId);
    void IncreaseGold(int value, bool isCombo);
    void OnCustomerGiveHeart();
    void OnCustomerServed() { ++totalServerCustomer; }
    void OnCustomerUnserved() { ++totalUnservedCustomer; }
    void OnCustomerLeave() { ++totalCustomerVisited; }
    void OnFoodBurned(int foodId) override { burnedFoods.push_back(foodId); }
    void SendMessageBurnedViolate(engine::Vec3 machinePosition) override;
    void OnPlayerThrowFood(int id) override { throwFoods.push_back(id); }
    bool IsPlaying() const override { return isPlaying; }
    void OnClickAddSeconds(int seconds);
    void OnClickAddCustomer(int customers);
    void OnClickAdd1Customer(int customers);
    void OnClickSecondChance();
    void OnPlayerCancelItemPanel() { waiting = false; }
    void ManualStartGameLoop();
    // ---- Display: the top bar, the goal progress, the hint hand and the upgrade marks ----
    void ScaleObjecttiveIcon();
    void UpdateObjectiveGain();
    void DisplayActiveIcon();
    void DisplayGameLimit();
    bool CanEnableInstructionHand();
    void CheckAndShowEffectUpgrade();

    // ---- Rule queries ----
    bool CheckGameLimit() const;
    bool CheckGameCondition() const;
    bool CheckObjective() const;
    int ObjectiveGain() const;
    int GetGoldsReward() const;
    bool CanSpawnNewWave() const;
    // A customer-limit level whose wave has fully come and gone: the limit can never be reached.
    bool NoCustomerCanCome() const;

    // ---- Scene-bound handlers and the rest ----
    // Opens the pause panel, or, while it may not open (an offer waits for its answer, the level is
    // deciding), as soon as it may; a level that ends first forgets the tap.
    void OnClickPause();
    bool pauseAsked() const { return pauseAsked_; }
    // Whether the back key may open the pause panel now: not once play has stopped (an offer
    // waits for its answer, or the level is deciding or has ended).
    bool CanOpenPause() const { return !waiting && !isEndGame && stopHold_ == 0; }
    // The pause panel for the back key and an app pause (nothing when it may not open).
    void OpenPausePanel();
    void OnClickCompleteLevel();
    void OnHidePanel();
    UIView* CurrentUIView(UIType type) const;
    static void SetIsFirstWinState(const std::string& levelState);
    // chapter_id_state, the key of the level reports.
    std::string LevelString(int state) const;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    bool pauseAsked_ = false;  // the pause button was tapped while the pause could not open
    engine::Routine Countdown();
    engine::Routine GameLoop();
    engine::Routine GameStart();
    engine::Routine GamePlay();
    engine::Routine GameEnd();
    void Send(const Message& message) const;
    engine::Routine DelayFindObject();
    void SetupTopBar();
    void AnimateObjectiveProgress();
    void UpdateHintHand();
    void AddCustomers(int customers, int waveSize);
    bool loopStarted_ = false;
    int stopHold_ = 0;  // the freeze of a stopped play phase (TimeFreeze token)
};

}  // namespace jambry
