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

class Machine;
class ServePlateController;

class GameController : public engine::Component, public ILevelHooks {
public:
    enum class HandState { ONSHOW = 0, ONHIDE = 1 };
    struct BoosterItem {
        int id = 0;
        engine::Ref<engine::GameObject> booster;
    };

    // Sound clips.
    std::string winAudio, loseAudio, backgroundMusic, objectiveUpdateAudio;
    // Panels and effects (the panels' own classes derive from UIView).
    engine::Ref<UIView> pausePanel;
    engine::Ref<engine::Animator> ObjecttiveIconAnim;
    engine::Ref<UIView> winPanel;
    engine::Ref<UIView> losePanel;
    engine::Ref<engine::GameObject> progressSkeleton;
    engine::Ref<engine::GameObject> noInternetPanel;
    engine::Ref<engine::GameObject> itemPanel;
    // Top bar: the icon objects carry an Image.
    engine::Ref<engine::GameObject> objectiveIcon, objectiveProgress, limitIcon, conditionIcon;
    engine::Ref<engine::Text> objectiveProgressText, limitText;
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
    void ScaleObjecttiveIcon();
    void DisplayActiveIcon();
    void DisplayGameLimit();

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
    void OnClickPause();
    void OnClickCompleteLevel();
    void OnHidePanel();
    UIView* CurrentUIView(UIType type) const;
    static void SetIsFirstWinState(const std::string& levelState);
    // chapter_id_state, the key of the level reports.
    std::string LevelString(int state) const;

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine Countdown();
    engine::Routine GameLoop();
    engine::Routine GameStart();
    engine::Routine GamePlay();
    engine::Routine GameEnd();
    void Send(const Message& message) const;
    void AddCustomers(int customers, int waveSize);
    bool loopStarted_ = false;
};

}  // namespace jambry
