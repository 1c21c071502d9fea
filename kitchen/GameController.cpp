/*
 * Runs one level as a chain of routines: an opening wait, play phases with a continue offer
 * between them, and an ending that settles the result. Other components change the counters
 * through the hooks, and the rule queries compare those counters with levelData to tell the loop
 * when play stops and whether it was won. The loop and the offer panel talk through two fields:
 * waiting holds the loop, and a raised itemUsed means the offer was accepted. A TimeFreeze hold
 * keeps the game stopped from the end of a phase until the answer or the result.
 */
#include "kitchen/GameController.h"

#include "core/AchivementController.h"
#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/ItemType.h"
#include "core/LevelDataController.h"
#include "core/ServiceLinks.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "core/BackLock.h"
#include "core/TimeFreeze.h"
#include "core/UIController.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "kitchen/ComboBarController.h"
#include "kitchen/CurrentLevel.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/display/LevelDisplay.h"
#include "kitchen/panels/EndGameItemPanel.h"
#include "kitchen/panels/LosePanelController.h"
#include "kitchen/panels/PausePanelController.h"
#include "kitchen/panels/WinPanelController.h"
#include "stations/Machine.h"

#include <algorithm>

namespace jambry {

namespace {


void Music(const std::string& clip, bool loop) {
    if (auto* audio = AudioController::instance()) audio->PlayMusic(clip, loop);
}

}  // namespace

void GameController::Send(const Message& message) const {
    if (auto* bus = MessageManager::instance()) bus->SendMessage(message);
}

// ---- Hooks ----

void GameController::OnFoodServed(int foodId) {
    // For objective type 3 the length of this list is the gain; the ids do not matter there.
    servedFoods.push_back(foodId);
    if (auto* bar = engine::FindObjectOfType<ComboBarController>()) bar->SetCombo(bar->Combo() + 1);
}

// Combo gold is counted in both totals: 10 plain and 5 combo give totalGold 15 and comboGold 5.
// GetGoldsReward pays from comboGold when the objective is not gold.
void GameController::IncreaseGold(int value, bool isCombo) {
    totalGold += value;
    if (isCombo) comboGold += value;
}

void GameController::OnCustomerGiveHeart() {
    ++totalHeart;
    if (auto& f = LevelSeams::Get().onCollectLike) f();
    Send(Message(CookingMessageType::OnHeartReceived));
}

void GameController::SendMessageBurnedViolate(engine::Vec3 machinePosition) {
    // One violation is announced once, however many machines burn; OnClickSecondChance clears the
    // flag so a later one is announced again.
    if (isSentMessage) return;
    isSentMessage = true;
    Send(Message(CookingMessageType::OnConditionViolate, {levelData.ConditionType(), machinePosition}));
}

void GameController::OnClickAddSeconds(int seconds) {
    bonusTime += seconds;
    ++itemUsed;
    // Ends the wait in GameLoop, which then sees the raised itemUsed and starts another play
    // phase.
    waiting = false;
    activeItems.push_back(ItemId(ItemType::Add_Seconds));
}

void GameController::AddCustomers(int customers, int waveSize) {
    ++itemUsed;
    // Raises the customer limit, while waveSize sets how many are asked for now; the two need not
    // be equal.
    bonusCustomer += customers;
    waiting = false;
    if (auto* factory = CustomerFactory::Instance()) factory->SpawnAdditionWave(waveSize);
    activeItems.push_back(ItemId(ItemType::Add_Customers));
}

// The extra wave is of 3 (an item) or 1 (a video) customers, whatever the limit extension.
void GameController::OnClickAddCustomer(int customers) { AddCustomers(customers, 3); }
void GameController::OnClickAdd1Customer(int customers) { AddCustomers(customers, 1); }

void GameController::OnClickSecondChance() {
    const int condition = levelData.ConditionType();
    // Undoes what broke the condition, so that CheckGameCondition holds again when the next phase
    // starts. Type 2 needs no branch, since throwFoods is cleared below for all types.
    if (condition == 1) {
        // Completed machines with timeRemain at 1 or less are reset along with the burned ones.
        for (auto* m : engine::FindObjectsOfType<Machine>())
            if (m->state == MachineStates::Burned || (m->state == MachineStates::Completed && m->timeRemain <= 1))
                m->BackToWorkingStatus();
        burnedFoods.clear();
    } else if (condition == 3) {
        // Customers already on their way out stay gone: their seats and dish icons are released.
        if (auto* factory = CustomerFactory::Instance()) {
            // The loop runs over a copy, so a call that changes the factory's list cannot upset
            // the iteration.
            auto customers = factory->activeCustomers;
            for (auto& c : customers)
                if (c && !c->isLeaving) c->OnUseSecondChance();
        }
        totalUnservedCustomer = 0;
    }
    throwFoods.clear();
    waiting = false;
    isSentMessage = false;
    ++itemUsed;
}

void GameController::ManualStartGameLoop() {
    if (auto* ui = UIController::Instance()) ui->SetCanBack(true);
    // Start sets the same flag when it launches the loop itself, so two loops can never run on the
    // same counters.
    if (loopStarted_) {
        engine::Log::Warning("Level loop already started");
        return;
    }
    loopStarted_ = true;
    StartRoutine(GameLoop());
}

void GameController::ScaleObjecttiveIcon() {
    UpdateObjectiveGain();
    if (auto* anim = ObjecttiveIconAnim.get()) anim->Play("ScaleObject", -1, 0.0f);
}
void GameController::UpdateObjectiveGain() { LevelDisplay::UpdateObjectiveGain(*this); }
void GameController::DisplayActiveIcon() { LevelDisplay::DisplayActiveIcon(*this); }
void GameController::DisplayGameLimit() { LevelDisplay::DisplayGameLimit(*this); }
bool GameController::CanEnableInstructionHand() { return LevelDisplay::CanEnableInstructionHand(*this); }
void GameController::CheckAndShowEffectUpgrade() { LevelDisplay::CheckAndShowEffectUpgrade(*this); }
void GameController::SetupTopBar() { LevelDisplay::SetupTopBar(*this); }
void GameController::AnimateObjectiveProgress() { LevelDisplay::AnimateObjectiveProgress(*this); }
void GameController::UpdateHintHand() { LevelDisplay::UpdateHintHand(*this); }

// The scene objects are looked up 3 s after the start, and the upgrade marks follow 2 s later
// because they come after that lookup.
engine::Routine GameController::DelayFindObject() {
    co_await engine::WaitForSeconds(3.0f);
    LevelDisplay::FindSceneObjects(*this);
    co_await engine::WaitForSeconds(2.0f);
    CheckAndShowEffectUpgrade();
}

// ---- Rule queries ----

bool GameController::CheckGameLimit() const {
    // True while play may go on. With a limit of 10 customers and a bonus of 3, it turns false at
    // the 13th served customer; time limits work the same way with seconds. Other limit types
    // never stop play.
    switch (levelData.LimitType()) {
        case 2: return totalServerCustomer < levelData.Limit() + bonusCustomer;
        case 1: return playTime < static_cast<float>(levelData.Limit() + bonusTime);
        default: return true;
    }
}

bool GameController::CheckGameCondition() const {
    // True while the condition is unbroken: a single burned dish, thrown dish or unserved customer
    // is enough to break it. Other types cannot be broken.
    switch (levelData.ConditionType()) {
        case 1: return burnedFoods.empty();
        case 2: return throwFoods.empty();
        case 3: return totalUnservedCustomer == 0;
        default: return true;
    }
}

int GameController::ObjectiveGain() const {
    switch (levelData.ObjectiveType()) {
        case 1: return totalGold;
        case 2: return totalHeart;
        case 3: return static_cast<int>(servedFoods.size());
        default: return 0;
    }
}

bool GameController::CheckObjective() const { return ObjectiveGain() >= levelData.Objective(); }

int GameController::GetGoldsReward() const {
    // A gold level pays all its gold. The others pay combo gold plus a rate: 30 combo gold with 4
    // hearts gives 70, and with 12 served dishes gives 90.
    switch (levelData.ObjectiveType()) {
        case 1: return totalGold;
        case 2: return comboGold + 10 * totalHeart;
        case 3: return comboGold + 5 * static_cast<int>(servedFoods.size());
        default: return 0;
    }
}

bool GameController::CanSpawnNewWave() const {
    auto* factory = CustomerFactory::Instance();
    // Waves repeat in time-limited levels alone, once the factory has finished the last one.
    // GamePlay relies on the factory check here and uses the instance without testing it.
    return factory && !factory->isWorking && levelData.LimitType() == 1 && CheckGameLimit();
}

bool GameController::NoCustomerCanCome() const {
    if (levelData.LimitType() != 2) return false;
    auto* factory = CustomerFactory::Instance();
    if (!factory || factory->isWorking) return false;
    // Empty references are customers already gone, so they do not count as present.
    for (auto& c : factory->activeCustomers)
        if (c) return false;
    return true;
}

// ---- Start and the loop ----

std::string GameController::LevelString(int state) const {
    return std::to_string(levelData.chapter) + "_" + std::to_string(levelData.id) + "_" + std::to_string(state);
}

void GameController::Start() {
    if (auto* ui = UIController::Instance()) ui->ClearStack();
    // Holds of an earlier scene went with it: the level opens with its clock running.
    TimeFreeze::Reset();
    engine::Time::SetTimeScale(1);
    BackLock::Reset();
    StartRoutine(Countdown());
    isSentMessage = false;
    Music(backgroundMusic, true);
    // Must come before SetupTopBar, the start reports and the loop, which all work from this copy
    // of the level.
    levelData = CurrentLevel::Get();
    auto& seams = LevelSeams::Get();
    SetupTopBar();
    auto* dc = Data();
    const int state = dc ? dc->GetLevelState(levelData.chapter, levelData.id) : 0;
    if (seams.logEventLevelStart) seams.logEventLevelStart(LevelString(state));
    if (seams.levelLog) seams.levelLog(levelData.chapter, levelData.id, LevelTrackingStatus::start, 0);
    StartRoutine(DelayFindObject());
    // A tutorial keeps the back key locked and the loop unstarted until ManualStartGameLoop is
    // called.
    if (isTut) {
        if (auto* ui = UIController::Instance()) ui->SetCanBack(false);
    } else {
        loopStarted_ = true;
        StartRoutine(GameLoop());
    }
    if (auto* cheat = btnCheat.get()) {
        // The button shows when either the user id or the device id is accepted by deviceIdData;
        // without a DataController it is hidden.
        bool tester = dc && (dc->deviceIdData.CheckDeviceId(dc->gameData.userID) ||
                             dc->deviceIdData.CheckDeviceId(DeviceIdentity::UniqueIdentifier()));
        cheat->SetActive(tester);
    }
    if (auto* ui = UIController::Instance()) {
        // The callbacks are kept by the UI, so they hold a reference they can test instead of a
        // bare this.
        engine::Ref<GameController> self(this);
        BackKeyScreen screen;
        screen.owner = engine::Ref<engine::Component>(this);
        // The same types as in CurrentUIView; a type added to one list needs adding to the other.
        screen.handles = [](UIType t) {
            switch (t) {
                case UIType::ItemMessagePanel: case UIType::EventWinPanel: case UIType::EventLosePanel:
                case UIType::PauseGamePanel: case UIType::WinGamePanel: case UIType::LoseGamePanel:
                case UIType::WatchOrBuyItemPanel: case UIType::BuyItemPanel: case UIType::UseItemPanel:
                case UIType::BuyRubyPanel:
                    return true;
                default: return false;
            }
        };
        screen.ownPanel = [self](UIType t) -> UIView* {
            auto* g = self.get();
            return g ? g->CurrentUIView(t) : nullptr;
        };
        screen.openFallback = [self] {
            if (auto* g = self.get()) g->OpenPausePanel();
        };
        ui->SetBackKeyScreen(std::move(screen));
    }
}

void GameController::Update() {
    // Serves a pause tap that came too early. OnClickPause clears the flag itself once the panel
    // may open, so the tap is served once.
    if (pauseAsked_ && (isEndGame || CanOpenPause())) {
        if (isEndGame) pauseAsked_ = false;
        else OnClickPause();
    }
    UpdateHintHand();
    AnimateObjectiveProgress();
    if (engine::Input::GetKeyDown(engine::Key::Escape)) OnHidePanel();
}

// The freeze is shared state outside this object, so a hold still kept must be given back here.
void GameController::OnDestroy() { TimeFreeze::Release(stopHold_); }

void GameController::OpenPausePanel() {
    if (!CanOpenPause()) return;
    if (auto* pause = pausePanel.get())
        pause->Init();
    else
        engine::Log::Warning("Level: this scene has no pause panel");
}

void GameController::OnHidePanel() {
    auto* ui = UIController::Instance();
    engine::Log::Info("Stack Lenght :{}", ui ? ui->StackLenght() : 0);
}

UIView* GameController::CurrentUIView(UIType type) const {
    auto* ui = UIController::Instance();
    // The first three panels belong to this scene; the rest come from UIController and are null
    // without it.
    switch (type) {
        case UIType::PauseGamePanel: return pausePanel.get();
        case UIType::WinGamePanel: return winPanel.get();
        case UIType::LoseGamePanel: return losePanel.get();
        case UIType::ItemMessagePanel: return ui ? ui->UIItemMessage().get() : nullptr;
        case UIType::EventWinPanel: return ui ? ui->UIEventWinPanel().get() : nullptr;
        case UIType::EventLosePanel: return ui ? ui->UIEventLosePanel().get() : nullptr;
        case UIType::WatchOrBuyItemPanel: return ui ? ui->UIWatchAdsOrBuyItem().get() : nullptr;
        case UIType::BuyItemPanel: return ui ? ui->UIBuyItem().get() : nullptr;
        case UIType::UseItemPanel: return ui ? ui->UIUseItem().get() : nullptr;
        case UIType::BuyRubyPanel: return ui ? ui->UIBuyRuby().get() : nullptr;
        default: return nullptr;
    }
}

void GameController::OnApplicationPause(bool /*paused*/) {
    // Skipped while time is already stopped, and while an ad runs over an ended level, so no pause
    // panel opens on top of those.
    if (engine::Time::timeScale() == 0 || (isShowAds && isEndGame)) return;
    OpenPausePanel();
}

void GameController::OnClickPause() {
    if (!CanOpenPause()) {
        pauseAsked_ = !isEndGame;
        return;
    }
    pauseAsked_ = false;
    if (auto* pause = pausePanel.get()) pause->ShowAdsPause();
}

void GameController::OnClickCompleteLevel() {
    // Makes the win test pass even with a broken condition; the objective must still be met, which
    // the switch below sees to.
    isCheat = true;
    const int amount = levelData.Objective();
    switch (levelData.ObjectiveType()) {
        case 1: totalGold = amount; break;
        case 2: totalHeart = amount; break;
        // A negative objective is clamped first, since as a size_t it would become a huge count.
        case 3: servedFoods.insert(servedFoods.end(), static_cast<size_t>(std::max(amount, 0)), 1); break;
        default: break;
    }
    // CheckGameLimit compares with a strict less-than, so customers at the limit, or time one
    // second past it, stop play unless a bonus has raised the limit.
    switch (levelData.LimitType()) {
        case 2: totalCustomerVisited = totalServerCustomer = levelData.Limit(); break;
        case 1: playTime = static_cast<float>(levelData.Limit() + 1); break;
        default: break;
    }
}

void GameController::SetIsFirstWinState(const std::string& levelState) {
    engine::PlayerPrefs::SetInt(levelState, engine::PlayerPrefs::GetInt(levelState, 0) + 1);
}

// Counts the seconds that the win and lose logs report. It starts with the level, so the opening
// wait is included, and the second test leaves out a second during which the level ended.
engine::Routine GameController::Countdown() {
    while (!isEndGame) {
        co_await engine::WaitForSeconds(1.0f);
        if (!isEndGame) ++counterTimePlay;
    }
}

engine::Routine GameController::GameLoop() {
    co_await GameStart();
    while (itemUsed < 4) {
        co_await GamePlay();
        // After a third accepted item the level gets one more phase and no further offer. Starting
        // at 0, that makes at most four phases and three offers; GameEnd decides the result.
        if (itemUsed == 3) {
            TimeFreeze::Release(stopHold_);
            break;
        }
        if ((CheckGameCondition() || isCheat) && CheckObjective()) {
            TimeFreeze::Release(stopHold_);
            break;
        }
        // A broken condition comes first, because extra time or customers would not mend it.
        // Failing that, a time-limited level offers seconds and others offer customers.
        int item = ItemId(ItemType::Add_Customers);
        if (!CheckGameCondition())
            item = ItemId(ItemType::Second_Chance);
        else if (levelData.LimitType() == 1)
            item = ItemId(ItemType::Add_Seconds);
        // Armed before the offer opens, so an offer answered at once is not missed.
        waiting = true;
        // Read before the panel opens, so an item accepted inside Init still counts as a change. A
        // declined offer leaves the count equal and ends the loop.
        const int before = itemUsed;
        if (auto* panel = itemPanel.get()) {
            panel->Init(item);
        } else {
            engine::Log::Warning("Level: this scene has no continue offer; item {} declined", item);
            waiting = false;
        }
        while (waiting) co_await engine::WaitForSecondsRealtime(0.1f);
        // The wait above uses real time because game time is frozen during the offer; the freeze
        // must end before GamePlay runs again.
        TimeFreeze::Release(stopHold_);
        if (itemUsed == before) break;
    }
    co_await GameEnd();
}

engine::Routine GameController::GameStart() {
    co_await engine::WaitForSeconds(3.0f);
    playTime = 0;
    auto& seams = LevelSeams::Get();
    const int chapter = levelData.chapter;
    // Chapters above 50 keep their own record, so they do not raise the one for ordinary chapters.
    // The stored value is the highest chapter reached, and the default is the first of each range:
    // chapter 51 on a new profile is not above 51 and reports nothing, while 52 does.
    const char* key = chapter > 50 ? "user_property_event" : "user_property_level";
    const int stored = engine::PlayerPrefs::GetInt(key, chapter > 50 ? 51 : 1);
    if (chapter > stored) {
        engine::PlayerPrefs::SetInt(key, chapter);
        if (seams.setProperty) seams.setProperty("Chapter", std::to_string(chapter));
    }
    auto* dc = Data();
    const int state = dc ? dc->GetLevelState(chapter, levelData.id) : 0;
    if (seams.setProperty) seams.setProperty("Level", LevelString(state + 1));
    // Spawned last, after the opening wait and the clock reset, so the first customers do not use
    // up play time.
    if (auto* factory = CustomerFactory::Instance()) factory->SpawnWave();
}

engine::Routine GameController::GamePlay() {
    isPlaying = true;
    while (true) {
        co_await engine::NextFrame();
        // Play time stands still while isPuddingActive is set, though the loop and its checks go
        // on.
        if (!isPuddingActive) playTime += engine::Time::deltaTime();
        if (CanSpawnNewWave()) CustomerFactory::Instance()->SpawnWave();
        DisplayGameLimit();
        // Tested after the time and any new wave of this frame, so the display above already shows
        // the final value when play stops.
        if (!(CheckGameLimit() && CheckGameCondition())) break;
        if (NoCustomerCanCome()) {
            engine::Log::Warning("Level {}-{}: every customer of the wave has come and gone before the customer limit {}; "
                                 "play stops",
                                 levelData.chapter, levelData.id, levelData.Limit() + bonusCustomer);
            break;
        }
    }
    // Room left under a customer limit means play stopped for another reason: a broken condition
    // or no more customers. Those stops get an extra second before the freeze.
    if (levelData.LimitType() == 2 && CheckGameLimit()) co_await engine::WaitForSeconds(1.0f);
    // Cleared before the short wait, so components asking IsPlaying see the stop before time
    // freezes.
    isPlaying = false;
    co_await engine::WaitForSeconds(0.35f);
    // One hold at a time is kept, as stopHold_ has room for a single token; a second would lose
    // the first.
    if (stopHold_ == 0) stopHold_ = TimeFreeze::Hold("stopped play");
}

engine::Routine GameController::GameEnd() {
    auto* dc = Data();
    if (dc) {
        dc->DataUpgrade().ResetData();
        dc->ClearTrialData();
    }
    // Set before any wait, so Countdown stops and the pause panel can no longer open while the
    // result is worked out.
    isEndGame = true;
    if (auto* factory = CustomerFactory::Instance()) factory->StopSpawn();
    if (auto* store = LevelDataController::instance.get()) {
        // The items are copied before ConsumeItems is called, so the win report gets them together
        // with those used during play.
        activeItems.insert(activeItems.end(), store->items.begin(), store->items.end());
        store->ConsumeItems();
    }
    Send(Message(CookingMessageType::OnGameEnd));
    // Decided once, before the wait, and used for both the statistics and the panels. The loop may
    // have ended on a declined offer or the third item, so its own test cannot be relied on here.
    const bool win = (CheckGameCondition() || isCheat) && CheckObjective();
    if (!isEvent)
        if (auto* classify = PlayerClassifyController::Instance.get()) classify->SaveGameResult(win, itemUsed > 0);
    // Real time again, since the stopped phase still holds the freeze.
    co_await engine::WaitForSecondsRealtime(0.35f);
    TimeFreeze::Release(stopHold_);
    // Fetched again because the controller may have changed during the wait.
    dc = Data();
    // Read before SetPassedLevel records the win, so the end reports name the state the level was
    // played in.
    const int state = dc ? dc->GetLevelState(levelData.chapter, levelData.id) : 0;
    auto& seams = LevelSeams::Get();
    auto* achievements = AchivementController::Instance.get();
    if (win) {
        const int experience = levelData.GetRewardExperience();
        const int gold = GetGoldsReward();
        if (dc) dc->IncreaseOneEnergy();
        Send(Message(CookingMessageType::OnWinGame, {state, static_cast<int>(burnedFoods.size()),
                                                     static_cast<int>(throwFoods.size()), totalUnservedCustomer}));
        if (!isEvent) {
            if (seams.checkAchivementWinAllChapter) seams.checkAchivementWinAllChapter(levelData.chapter);
            if (seams.onWinUseItems) seams.onWinUseItems(activeItems);
            if (achievements) achievements->AddAchivementProgress(AchivementID::Achivement_2, 1);
        }
        // The hub pays the win from these; they are set (and recorded as the pending win) before
        // the panel opens, so the panel finds them and a kill during an ad it shows loses nothing.
        if (!isEvent)
            if (auto* store = LevelDataController::instance.get()) store->SetPassedLevel(levelData, gold, state);
        if (auto* panel = winPanel.get())
            panel->Init(gold, experience);
        else
            engine::Log::Warning("Level: this scene has no win panel (gold {}, experience {})", gold, experience);
        if (seams.levelLog) seams.levelLog(levelData.chapter, levelData.id, LevelTrackingStatus::win, counterTimePlay);
        Music(winAudio, false);
        if (seams.seasonPassActive && seams.seasonPassActive()) {
            // The field keeps the count from before this win, while the stored value grows by 3:
            // from 6, the field holds 6 and the preferences 9.
            countLevelPlay = engine::PlayerPrefs::GetInt("ep_CountLevelPlay", 0);
            engine::PlayerPrefs::SetInt("ep_CountLevelPlay", countLevelPlay + 3);
        }
    } else {
        if (!isEvent && achievements) achievements->AddAchivementProgress(AchivementID::Achivement_2, 0);
        // Adds one to a count of losses kept per level and state. Chapter 3, level 12 in state 0
        // uses the key "3.121".
        SetIsFirstWinState(std::to_string(levelData.chapter) + "." + std::to_string(levelData.id) +
                           std::to_string(state + 1));
        const std::string progress = std::to_string(ObjectiveGain()) + "/" + std::to_string(levelData.Objective());
        if (auto* panel = losePanel.get())
            panel->Init(levelData.ObjectiveType(), progress, !CheckGameCondition(), levelData.ConditionType() - 1);
        else
            engine::Log::Warning("Level: this scene has no lose panel ({})", progress);
        if (seams.levelLog) seams.levelLog(levelData.chapter, levelData.id, LevelTrackingStatus::lose, counterTimePlay);
        Music(loseAudio, false);
    }
    // The quests counted this level's messages; their progress is written with its result.
    if (ServiceLinks::saveQuests) ServiceLinks::saveQuests();
    if (seams.logEventLevelEnd) seams.logEventLevelEnd(LevelString(state));
}

}  // namespace jambry
