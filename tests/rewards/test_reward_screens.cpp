// The reward screens of the hub, tapped as a player would: the daily calendar with the shared
// reward popup, the quest button, popup, rows, chest, notices and tutorial pointer, and the
// achievements popup with its rows and claims. Claim flags and granted rewards reach the files
// together.
#include "core/AchivementController.h"
#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/GameData.h"
#include "core/PopupLinks.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/scene/RestaurantScenes.h"
#include "rewards/RewardsHubController.h"
#include "rewards/RewardsUi.h"
#include "rewards/achievements/AchivementPanel.h"
#include "rewards/achievements/ItemAchivement.h"
#include "rewards/daily/DailyBtnController.h"
#include "rewards/daily/DailyRewardCalendar.h"
#include "rewards/daily/DailyRewardController.h"
#include "rewards/quests/Quest.h"
#include "rewards/quests/QuestController.h"
#include "rewards/quests/QuestDefinitions.h"
#include "rewards/quests/QuestElementController.h"
#include "rewards/quests/QuestFloatUpNotification.h"
#include "rewards/quests/QuestMenuController.h"
#include "rewards/quests/QuestPanelController.h"
#include "tests/support/Taps.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace jambry;

namespace {

// Builds the hub's canvas with the layers the screens expect and drives them through taps by path.
// Results are checked twice, in the running services and in the files as read back, because a
// claim must not be saved without its reward or the reward without its claim.
class RewardScreens : public testsupport::EngineTest {
protected:
    RewardScreens() {
        engine::Files::SetDataPath(data.str());
        engine::PlayerPrefs::Open(data.str());
        engine::PlayerPrefs::DeleteAll();
        // A fixed answer for the remote configuration keeps the content independent of the
        // network. One test replaces it with its own calendar.
        ConfigSource::SetRemote([](const std::string&) { return std::string(); });
        // A fixed identifier keeps the run independent of the machine it runs on.
        DeviceIdentity::SetUniqueIdentifierSource([] { return std::string("rewards-test-device"); });
        engine::Random::InitState(5);
        LevelSeams::Reset();
        dc = &RestaurantScenes::EnsureServices();
        ui = UIController::Instance();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        // The canvas and its layers are stretched so that the controls inside them get real areas
        // for the hit test.
        engine::RectTransform::Stretch(canvas);
        // The names are part of the paths used below: Hud holds the reward buttons, CanvasCamera
        // the popups, and Overlay the reward popup and the tutorial pointer.
        for (const char* part : {"Hud", "CanvasCamera", "Overlay"})
            engine::RectTransform::Stretch(engine::GameObject::Create(part, canvas));
        BuildHubRewardPopup(canvas->Find("Overlay"));
    }
    // The hooks are static and may hold lambdas that refer to a test's local variables, so they
    // are cleared after each test.
    ~RewardScreens() override {
        LevelSeams::Reset();
        PopupLinks::Clear();
        ConfigSource::SetRemote(nullptr);
        DeviceIdentity::SetUniqueIdentifierSource(nullptr);
    }

    // The hub's reward column, with the quests of the built-in content once level 2-1 is won.
    void OpenHub(bool questsUnlocked = true) {
        // The level state is set before the controller exists, so the quests are already unlocked
        // when it starts.
        if (questsUnlocked) dc->SetLevelState(2, 1, 1);
        dc->SetLevelState(1, 6, 2);
        auto* q = engine::GameObject::Create("QuestController");
        quests = q->AddComponent<QuestController>();
        // Both callbacks go through this fixture, so a test sees the tabs requested later in
        // shopTabs, and a change of busy takes effect at the next question.
        hub = RewardsHubController::Build(canvas, [this] { return busy; }, [this](int tab) { shopTabs.push_back(tab); });
        Seconds(1);
    }
    static bool Tap(const std::string& path) { return engine::Input::Tap(path); }
    // The calendar as the side menu's daily button and the popup chain open it.
    void OpenDaily() {
        hub->OpenDailyReward();
        Seconds(0.5);
    }
    static engine::GameObject* Find(const std::string& path) { return engine::GameObject::FindByName(path); }
    // False both for an object that does not exist and for one that is hidden. Tests that need the
    // difference use Find.
    static bool Shown(const std::string& path) {
        auto* o = Find(path);
        return o && o->activeInHierarchy();
    }
    static std::string TextAt(const std::string& path) {
        auto* o = Find(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        // A missing object or text gives a marker string, so a comparison fails with a readable
        // message and not with a null access.
        return t ? t->text : "<none>";
    }
    // Taps and lets a few frames pass (popups start in the next frame).
    void TapAndWait(const std::string& path, double seconds = 0.5) {
        // A failed assertion here leaves only this helper. The test itself goes on, so the path is
        // added to the message.
        ASSERT_TRUE(Tap(path)) << path;
        Seconds(seconds);
    }
    // What the files hold now: the save as read back, and the preferences as read back.
    static GameData SavedGame() {
        // Reads the save from disk, not from the running data. If it is absent or cannot be
        // decoded, a default GameData comes back and the comparisons on it fail.
        auto bytes = engine::Files::ReadAll(engine::Files::DataPath() / "data.dat");
        auto game = bytes ? DataController::DecodeSave(*bytes) : std::nullopt;
        return game ? *game : GameData{};
    }
    static int SavedPref(const char* key) {
        // Reopening loads the file again, so a value held only in memory does not count as saved.
        // The running screens go on with the reopened store.
        engine::PlayerPrefs::Open(engine::Files::DataPath());
        // A result of -99 means that the key was never written, which is different from a stored
        // 0.
        return engine::PlayerPrefs::GetInt(key, -99);
    }

    DataController* dc = nullptr;
    UIController* ui = nullptr;
    engine::GameObject* canvas = nullptr;
    QuestController* quests = nullptr;
    RewardsHubController* hub = nullptr;
    bool busy = false;
    std::vector<int> shopTabs;
};

const char* kDailyClaim = "Canvas/CanvasCamera/DailyRewardPanel/Frame/ClaimBtn";
const char* kRewardClaim = "Canvas/Overlay/RewardPopup/Panel/ClaimBtn";

}  // namespace

// Checks the two steps of a daily claim: the calendar hands the reward to the popup, and only the
// claim there counts the day. The files are read between the steps to see what an interrupted run
// would find.
TEST_F(RewardScreens, ADailyClaimCountsTheDayOnlyWithTheGrantAndInTheSameSave) {
    OpenHub(false);
    ASSERT_TRUE(DailyRewardController::CanClaimReward());
    OpenDaily();
    ASSERT_TRUE(Shown("Canvas/CanvasCamera/DailyRewardPanel"));
    EXPECT_EQ(ui->GetCurrentUi(), UIType::DailyRewardPanel);
    // First use: day 1 highlighted and claimable, nothing ticked.
    auto* calendar = engine::FindObjectOfType<DailyRewardController>();
    ASSERT_EQ(calendar->listBtn.size(), 7u);
    EXPECT_TRUE(calendar->listBtn[0]->canClamed);
    for (auto& tile : calendar->listBtn) EXPECT_FALSE(tile->tickIconSprite->gameObject()->activeSelf());
    const int gold = dc->Gold();
    // A copy of the first row, so it stays valid after the loaded table is gone.
    const auto day1 = DailyRewardCalendar::LoadTable()[0];

    TapAndWait(kDailyClaim);
    // The calendar closed; the reward popup holds the stack alone.
    EXPECT_FALSE(Find("Canvas/CanvasCamera/DailyRewardPanel"));
    // One entry, not two: the calendar has to take its own entry away before the reward popup is
    // alone on the stack.
    EXPECT_EQ(ui->StackLenght(), 1);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::RewardPanel);
    // Killed here, the files still offer day 1.
    EXPECT_EQ(SavedPref(DailyRewardCalendar::RECEIVED_PROGRESS), -99);
    // The preferences were just reopened from disk, so this answer rests on the saved state. The
    // player keeps the claim if the run ends before the reward is taken.
    EXPECT_TRUE(DailyRewardCalendar::CanClaimReward());

    TapAndWait(kRewardClaim);
    EXPECT_EQ(ui->StackLenght(), 0);
    // The sums below are in gold, so the test stops here if the first day ever pays another item.
    ASSERT_EQ(day1.ItemID, 100400);
    EXPECT_EQ(dc->Gold(), gold + day1.Quantity);
    EXPECT_EQ(SavedGame().gold, gold + day1.Quantity);
    // One day has been received. Together with the saved gold above, this shows that both parts of
    // the claim reached the files.
    EXPECT_EQ(SavedPref(DailyRewardCalendar::RECEIVED_PROGRESS), 1);
    EXPECT_EQ(SavedPref(DailyRewardCalendar::LAST_RECEIVED_DATE), DailyRewardCalendar::Today());
    EXPECT_FALSE(DailyRewardCalendar::CanClaimReward());

    // Opened again the same day: day 1 ticked and highlighted, nothing claimable, a claim does nothing.
    OpenDaily();
    // The first calendar was destroyed when it closed, so the pointer has to be looked up again.
    calendar = engine::FindObjectOfType<DailyRewardController>();
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(calendar->listBtn[0]->tickIconSprite->gameObject()->activeSelf());
    EXPECT_TRUE(calendar->listBtn[0]->highlightSprite->gameObject()->activeSelf());
    for (auto& tile : calendar->listBtn) EXPECT_FALSE(tile->canClamed);
    TapAndWait(kDailyClaim);
    // The panel is still on top: a claim tap without a claimable day neither pays nor closes it.
    EXPECT_EQ(ui->GetCurrentUi(), UIType::DailyRewardPanel);
    // The back key (the hub's: the top popup's close) closes it and takes its own stack entry.
    ui->SetBackKeyScreen({.owner = calendar, .handles = [](UIType k) { return k == UIType::DailyRewardPanel; }});
    ui->SetCanBack(true);
    engine::Input::PressBack();
    Seconds(0.5);
    EXPECT_EQ(ui->StackLenght(), 0);
    EXPECT_FALSE(Find("Canvas/CanvasCamera/DailyRewardPanel"));
}

// Starts with six days received and the last one yesterday, so the seventh tile is due. After the
// claim the calendar has to roll over to the second week.
TEST_F(RewardScreens, TheSeventhDayShowsTheLargeRubyTileDoublesByVideoAndOpensTheNextWeek) {
    // A week whose seventh day pays rubies.
    ConfigSource::SetRemote([](const std::string& key) -> std::string {
        if (key != "daily_reward_data") return "";
        // The table has 28 rows, four weeks of seven. Row 6 pays 25 rubies and the others pay 10
        // plus their index in gold, so an amount tells which row it came from.
        std::string rows;
        for (int i = 0; i < 28; ++i)
            rows += std::string(i ? "," : "") + (i == 6 ? R"({"ItemID":100500,"Quantity":25})"
                                                        : R"({"ItemID":100400,"Quantity":)" + std::to_string(10 + i) + "}");
        return R"({"DailyReward":[)" + rows + "]}";
    });
    engine::PlayerPrefs::SetInt(DailyRewardCalendar::RECEIVED_PROGRESS, 6);
    // Yesterday's date makes the next day due today; today's date would block the claim.
    engine::PlayerPrefs::SetInt(DailyRewardCalendar::LAST_RECEIVED_DATE, DailyRewardCalendar::Today() - 1);
    // The "x2Daily" slot allows a video: the reward popup offers the double, and the video pays it.
    std::vector<std::string> watched;
    LevelSeams::Get().canShowAds = [](const std::string& slot) { return slot == "x2Daily"; };
    PopupLinks::isRewardVideoAdsReady = [] { return true; };
    PopupLinks::showVideoReward = [](std::function<void()> earned, std::function<void()> closed, const std::string&,
                                     engine::GameObject*, bool) {
        // The video ends within the tap, reward first and then closed, so no step is needed to
        // finish it.
        earned();
        closed();
    };
    PopupLinks::onWatchAdsCompleted = [&watched](const std::string& slot) { watched.push_back(slot); };
    // The hub is built only after the table, the progress and the video hooks are set, so the
    // screens start with them.
    OpenHub(false);
    OpenDaily();
    auto* calendar = engine::FindObjectOfType<DailyRewardController>();
    ASSERT_TRUE(calendar);
    DailyBtnController* seventh = calendar->listBtn[6].get();
    EXPECT_TRUE(seventh->canClamed);
    EXPECT_EQ(seventh->itemSprite->sprite, "daily_ruby_pile");
    EXPECT_EQ(seventh->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta, (engine::Vec2{464, 304}));
    const int rubies = dc->Ruby();
    TapAndWait(kDailyClaim);
    auto* reward = engine::FindObjectOfType<RewardPanelController>();
    // A missing popup stops the test before its button is tapped.
    ASSERT_TRUE(reward && reward->doublingOffered());
    TapAndWait("Canvas/Overlay/RewardPopup/Panel/VideoRewardBtn");
    // The 25 rubies of the seventh day are paid twice, in a single grant of 50.
    EXPECT_EQ(dc->Ruby(), rubies + 50);
    EXPECT_EQ(watched, std::vector<std::string>{"x2Daily"});
    // After the seventh day the progress goes back to 0 and the week goes up by one, not on to 7.
    EXPECT_EQ(SavedPref(DailyRewardCalendar::RECEIVED_PROGRESS), 0);
    EXPECT_EQ(SavedPref(DailyRewardCalendar::WEEKLY_PROGRESS), 1);
    // The same day the next week's first day can be claimed at once.
    OpenDaily();
    calendar = engine::FindObjectOfType<DailyRewardController>();
    ASSERT_TRUE(calendar);
    // The second week starts at row 7, which pays 10 + 7 = 17. A calendar still on the first week
    // would show 10.
    EXPECT_EQ(calendar->dailyRewards[0].Quantity, 17);
    EXPECT_TRUE(calendar->listBtn[0]->canClamed);
}

// Plays the quest popup from the badge to the opened chest: one row is replaced for rubies, three
// rows are claimed, and the chest pays through the reward popup.
TEST_F(RewardScreens, QuestRowsClaimReplaceAndTheChestPaysWithItsFlag) {
    OpenHub();
    ASSERT_TRUE(quests->ready());
    ASSERT_EQ(quests->activeQuests.size(), 3u);
    ASSERT_TRUE(Shown("Canvas/Hud/RewardButtons/Quests/QuestBtn"));
    EXPECT_TRUE(Shown("Canvas/Hud/RewardButtons/Quests/QuestBtn/NewBadge"));
    // Two clicks inside half a second open one popup; the badges go at the first.
    ASSERT_TRUE(testsupport::TapTwice(Find("Canvas/Hud/RewardButtons/Quests/QuestBtn"), 2));
    Seconds(0.5);
    EXPECT_FALSE(quests->newQuestActived);
    EXPECT_FALSE(Shown("Canvas/Hud/RewardButtons/Quests/QuestBtn/NewBadge"));
    // The panels are counted among the children of the layer, because a search by type returns a
    // single object and would hide a second popup.
    std::vector<QuestPanelController*> panels;
    for (int i = 0; i < canvas->Find("CanvasCamera")->childCount(); ++i)
        if (auto* p = canvas->Find("CanvasCamera")->GetChild(i)->GetComponent<QuestPanelController>()) panels.push_back(p);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::QuestPanel);
    auto* panel = panels[0];
    EXPECT_TRUE(panel->guideText->activeSelf());
    EXPECT_FALSE(panel->claimBtn->activeSelf());

    // Replace row 1 by rubies: 4 open the shop, 5 pay.
    const std::string row1 = "Canvas/CanvasCamera/QuestPanel/Frame/Quest1/";
    // The old quest stays with the controller after it is replaced, so its id and tier can still
    // be read through this pointer.
    Quest* before = quests->activeQuests[0];
    // One ruby short of the price of 5: the tap opens shop tab 3 and leaves both the rubies and
    // the quest alone.
    dc->SetRuby(4);
    TapAndWait(row1 + "RubyRefreshBtn");
    EXPECT_EQ(shopTabs, std::vector<int>{3});
    EXPECT_EQ(quests->activeQuests[0], before);
    dc->SetRuby(5);
    TapAndWait(row1 + "RubyRefreshBtn");
    EXPECT_EQ(dc->Ruby(), 0);
    EXPECT_NE(quests->activeQuests[0]->id, before->id);
    // A replacement keeps the row's tier, so paying cannot move a row to quests of another tier.
    EXPECT_EQ(quests->activeQuests[0]->tier, before->tier);

    // Every quest completed and claimed from its row: the gold of each is paid and saved.
    int gold = dc->Gold(), paid = 0;
    for (int i = 0; i < 3; ++i) {
        Quest* q = quests->activeQuests[static_cast<std::size_t>(i)];
        q->count = q->rewardThreshold;
        // The count was set directly, without a message, so the row has to be refreshed by hand
        // before its claim button appears.
        panel->rows[static_cast<std::size_t>(i)]->UpdateElementDetail();
        const std::string row = "Canvas/CanvasCamera/QuestPanel/Frame/Quest" + std::to_string(i + 1) + "/";
        ASSERT_TRUE(Shown(row + "ClaimBtn")) << i;
        TapAndWait(row + "ClaimBtn");
        EXPECT_TRUE(q->isClaimed);
        EXPECT_TRUE(Shown(row + "Tick"));
        // The amount comes from the quests themselves, since the draw decides which ones are
        // active.
        paid += q->coinReward;
    }
    EXPECT_EQ(dc->Gold(), gold + paid);
    EXPECT_EQ(SavedGame().gold, gold + paid);
    // The chest button was hidden when the popup opened and appears only after the third claim.
    EXPECT_TRUE(panel->claimBtn->activeSelf());
    EXPECT_NE(TextAt("Canvas/CanvasCamera/QuestPanel/Frame/ChestProgress").find("3/3"), std::string::npos);
    // At 3 of 3 the mask is back at its original full width.
    EXPECT_FLOAT_EQ(RewardsUi::Width(panel->progressMask.get()), panel->maskOriginWidth);

    // The chest: the popup closes, the reward popup is on top, and the flag waits for the grant.
    TapAndWait("Canvas/CanvasCamera/QuestPanel/Frame/ChestClaimBtn");
    EXPECT_FALSE(Find("Canvas/CanvasCamera/QuestPanel"));
    EXPECT_EQ(ui->StackLenght(), 1);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::RewardPanel);
    // The chest is not marked as claimed while its reward is still waiting. Marking it earlier
    // would lose the reward if the run ended here.
    EXPECT_FALSE(quests->ClaimState());
    // The stored value is 0, not -99: the flag was written as unclaimed and is not merely absent.
    EXPECT_EQ(SavedPref(QuestController::REWARD_STATE), 0);
    TapAndWait(kRewardClaim);
    EXPECT_TRUE(quests->ClaimState());
    EXPECT_EQ(SavedPref(QuestController::REWARD_STATE), 1);
    // The chest pays unlimited energy time, so the grant is looked for in that field of the save.
    EXPECT_GT(SavedGame().unlimitedEnergyTime, 0);

    // Opened again: the next-mission heading, the tick, the open chest.
    TapAndWait("Canvas/Hud/RewardButtons/Quests/QuestBtn");
    // The earlier panel was destroyed, so the pointer has to be renewed before use.
    panel = engine::FindObjectOfType<QuestPanelController>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->tick->activeSelf());
    EXPECT_FALSE(panel->claimBtn->activeSelf());
    EXPECT_EQ(panel->questTittle->text, "NEXT MISSION IN");
    EXPECT_EQ(panel->giftBox->CurrentAnimationName(), "open");
    TapAndWait("Canvas/CanvasCamera/QuestPanel/Frame/CloseBtn");
    EXPECT_EQ(ui->StackLenght(), 0);
}

// A notice appears for each quest whose count differs from tmpCount, one after the other, and then
// tmpCount catches up so that the change is not announced again.
TEST_F(RewardScreens, QuestProgressIsAnnouncedOncePerChangeAtTheHubVisit) {
    OpenHub();
    ASSERT_EQ(quests->activeQuests.size(), 3u);
    // The first and third quests move while the second stays unchanged, so the queue has to skip a
    // row.
    quests->activeQuests[0]->count = quests->activeQuests[0]->tmpCount + 1;
    quests->activeQuests[2]->count = quests->activeQuests[2]->tmpCount + 2;
    // A new hub visit: the button's component starts again.
    engine::Destroy(hub->gameObject());
    // Gives the old hub a frame to go away, so that the new one is found alone.
    Frames(1);
    hub = RewardsHubController::Build(canvas, {}, {});
    Frames(3);
    auto* notice = engine::FindObjectOfType<QuestFloatUpNotification>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->tittle->text, quests->activeQuests[0]->Name());
    // Long enough for one notice to finish and the next to begin. Shorter waits would still read
    // the first title.
    Seconds(2.3);
    EXPECT_EQ(quests->activeQuests[0]->tmpCount, quests->activeQuests[0]->count);
    EXPECT_EQ(notice->tittle->text, quests->activeQuests[2]->Name());
    Seconds(2.3);
    EXPECT_EQ(quests->activeQuests[2]->tmpCount, quests->activeQuests[2]->count);
    // After the last notice the panel is hidden, while its component stays for the next visit.
    EXPECT_FALSE(notice->panel->activeSelf());
}

// The tutorial is recorded as done when it is requested, about a second before the pointer
// appears.
TEST_F(RewardScreens, TheQuestTutorialPointsOnceAndOpensThePopup) {
    OpenHub();
    auto* menu = QuestMenuController::Instance();
    ASSERT_TRUE(menu);
    menu->DisplayQuestTutorial();
    const auto& done = dc->GetTutorialData();
    EXPECT_NE(std::find(done.begin(), done.end(), QuestMenuController::kTutorialId), done.end());
    // Already in the file before anything is visible, so a run that ends during the delay will not
    // show the tutorial again.
    const auto saved = SavedGame().completedTutorials;
    EXPECT_NE(std::find(saved.begin(), saved.end(), QuestMenuController::kTutorialId), saved.end());
    // Still absent here; the wait of 1.1 seconds below covers the delay before it appears.
    EXPECT_FALSE(Find("Canvas/Overlay/QuestTutorial"));
    Seconds(1.1);
    ASSERT_TRUE(Shown("Canvas/Overlay/QuestTutorial"));
    // The pointer has its own button over the quest button. Tapping it removes the pointer and
    // opens the popup in one step.
    TapAndWait("Canvas/Overlay/QuestTutorial/QuestBtn");
    EXPECT_FALSE(Find("Canvas/Overlay/QuestTutorial"));
    EXPECT_TRUE(engine::FindObjectOfType<QuestPanelController>());
    // Done once: a second call shows nothing.
    menu->DisplayQuestTutorial();
    // Waits longer than the delay of the first call, so a pointer that came late would still be
    // caught.
    Seconds(1.5);
    EXPECT_FALSE(Find("Canvas/Overlay/QuestTutorial"));
}

// Puts one achievement at the claimable edge and another past its last tier, then checks the
// sorting, the claim and the save.
TEST_F(RewardScreens, AchievementRowsSortClaimAndSaveTheTierWithItsRubies) {
    OpenHub(false);
    auto* achievements = AchivementController::Instance.get();
    // The streak is ready to claim; the coffee record is finished.
    auto* streak = achievements->GetAchivementData(AchivementID::Achivement_2);
    const auto* streakDef = achievements->GetAchivementDataDefault(AchivementID::Achivement_2);
    // The value exactly reaches the target at index 1 while one tier is done, so the second tier
    // is due. Reaching a target is enough; it need not be passed.
    streak->CurrentValue = streakDef->Target[1];
    streak->idDone = 1;
    // Three done tiers mean that nothing is left to claim, which sends this row to the end of the
    // list.
    achievements->GetAchivementData(AchivementID::Achivement_1)->idDone = 3;
    Frames(2);
    EXPECT_TRUE(Shown("Canvas/Hud/RewardButtons/AchivementBtn/Badge"));
    TapAndWait("Canvas/Hud/RewardButtons/AchivementBtn");
    EXPECT_EQ(ui->GetCurrentUi(), UIType::AchivementPanel);
    auto* content = Find("Canvas/CanvasCamera/AchivementPanel/Frame/Scroll/Conten");
    ASSERT_TRUE(content);
    ASSERT_EQ(content->childCount(), achievements->GetAchivementCount());
    // Claimable first, finished last.
    EXPECT_EQ(content->GetChild(0)->name(), "1");
    // A row is named after its achievement's index, not its place: "1" is Achivement_2 and "0" is
    // Achivement_1.
    EXPECT_EQ(content->GetChild(content->childCount() - 1)->name(), "0");
    auto* finished = content->GetChild(content->childCount() - 1)->GetComponent<ItemAchivement>();
    EXPECT_EQ(finished->txtComplete->text, "Completed");
    EXPECT_EQ(finished->imgMedal->sprite, "achi_medal_3");
    EXPECT_FALSE(finished->BtnClaim->activeSelf());
    EXPECT_FALSE(finished->Reward->activeSelf());
    for (auto& star : finished->imgStars) EXPECT_EQ(star->sprite, finished->sprStarEnable);

    auto* row = content->GetChild(0)->GetComponent<ItemAchivement>();
    ASSERT_TRUE(row->BtnClaim->activeSelf());
    EXPECT_EQ(row->txtComplete->text, "Completed");
    const int rubies = dc->Ruby();
    // The path is taken from the button itself, so the tap finds the row wherever sorting has put
    // it.
    TapAndWait(row->BtnClaim->Path());
    // With one tier done before the claim, the reward is the one at index 1.
    EXPECT_EQ(dc->Ruby(), rubies + streakDef->Reward[1]);
    EXPECT_EQ(streak->idDone, 2);
    // One copy of the save serves for both the rubies and the tier, so the two are known to be in
    // the same file.
    const GameData saved = SavedGame();
    EXPECT_EQ(saved.ruby, rubies + streakDef->Reward[1]);
    auto it = std::find_if(saved.achivementDatas.ListAchivementData.begin(), saved.achivementDatas.ListAchivementData.end(),
                           [](const AchivementData& a) { return a.id == "Achivement_2"; });
    // Stops before the iterator is used if the record is missing from the save.
    ASSERT_NE(it, saved.achivementDatas.ListAchivementData.end());
    EXPECT_EQ(it->idDone, 2);
    // The row now works on the last tier.
    EXPECT_EQ(row->txtComplete->text, std::to_string(streakDef->Target[1]) + "/" + std::to_string(streakDef->Target[2]));
    // The target at index 2 is not reached yet, so the disabled button takes the place of the
    // active one.
    EXPECT_FALSE(row->BtnClaim->activeSelf());
    EXPECT_TRUE(row->BtnClaimDisable->activeSelf());
    // This was the only claimable row, so the hub's badge goes out although the popup is still
    // open.
    EXPECT_FALSE(Shown("Canvas/Hud/RewardButtons/AchivementBtn/Badge"));
    TapAndWait("Canvas/CanvasCamera/AchivementPanel/Frame/CloseBtn");
    EXPECT_EQ(ui->StackLenght(), 0);
    EXPECT_FALSE(Shown("Canvas/CanvasCamera/AchivementPanel"));
}

// Each tier gets a single eligible quest, so the rows must hide both ways of replacing one.
TEST_F(RewardScreens, ARowNoOtherQuestCanReplaceOffersNoReplacement) {
    dc->SetLevelState(2, 1, 1);
    dc->SetLevelState(1, 6, 2);
    // One quest per tier: nothing can replace any row.
    auto* q = engine::GameObject::Create("QuestController");
    // The object stays inactive until the reduced list is set; otherwise the controller could
    // start without it.
    q->SetActive(false);
    quests = q->AddComponent<QuestController>();
    auto all = QuestDefinitions::Load();
    QuestDefinitions::List one;
    for (int tier = 1; tier <= 3; ++tier)
        for (auto& quest : all)
            if (quest && quest->tier == tier && quest->MeetUnlockRequirement()) {
                // Moving the quest out leaves a null pointer in the source list, which is why the
                // condition above tests for one before reading the tier. The break keeps a second
                // quest of the same tier out.
                one.push_back(std::move(quest));
                break;
            }
    // If a tier had no eligible quest the rows would not match the tiers, so the test stops here.
    ASSERT_EQ(one.size(), 3u);
    quests->registerQuests = std::move(one);
    q->SetActive(true);
    hub = RewardsHubController::Build(canvas, {}, {});
    Seconds(1);
    ASSERT_EQ(quests->activeQuests.size(), 3u);
    TapAndWait("Canvas/Hud/RewardButtons/Quests/QuestBtn");
    for (int i = 1; i <= 3; ++i) {
        // The rows are named from 1, while the list of active quests is indexed from 0.
        const std::string row = "Canvas/CanvasCamera/QuestPanel/Frame/Quest" + std::to_string(i) + "/";
        EXPECT_FALSE(Shown(row + "RubyRefreshBtn")) << i;
        EXPECT_FALSE(Shown(row + "AdsRefreshBtn")) << i;
        EXPECT_FALSE(Shown(row + "ClaimBtn")) << i;
    }
}

// Plays the same video twice, first closed early and then watched to the end, with only the second
// allowed to replace the quest.
TEST_F(RewardScreens, AVideoReplacesAQuestOnlyWhenItsRewardIsEarned) {
    std::vector<std::string> watched;
    bool earn = false;
    // Searching backwards from position 0 makes this a test for the prefix, so the slots of the
    // three tiers are allowed and others are not.
    LevelSeams::Get().canShowAds = [](const std::string& slot) { return slot.rfind("quest_ads_", 0) == 0; };
    PopupLinks::isRewardVideoAdsReady = [] { return true; };
    PopupLinks::showVideoReward = [&earn](std::function<void()> earned, std::function<void()> closed,
                                          const std::string& place, engine::GameObject*, bool) {
        EXPECT_EQ(place, "quest");
        // The flag is captured by reference, so switching it between two taps changes how the next
        // video ends. The closed callback runs in both cases.
        if (earn) earned();
        closed();
    };
    PopupLinks::onWatchAdsCompleted = [&watched](const std::string& slot) { watched.push_back(slot); };
    OpenHub();
    ASSERT_EQ(quests->activeQuests.size(), 3u);
    TapAndWait("Canvas/Hud/RewardButtons/Quests/QuestBtn");
    const std::string row2 = "Canvas/CanvasCamera/QuestPanel/Frame/Quest2/";
    ASSERT_TRUE(Shown(row2 + "AdsRefreshBtn"));
    // While a video is available the row offers it in place of the ruby price, not next to it.
    EXPECT_FALSE(Shown(row2 + "RubyRefreshBtn"));
    Quest* before = quests->activeQuests[1];
    // Closed early: nothing changes.
    TapAndWait(row2 + "AdsRefreshBtn");
    // The same pointer, so an abandoned video did not even swap in an equal quest.
    EXPECT_EQ(quests->activeQuests[1], before);
    EXPECT_TRUE(watched.empty());
    earn = true;
    TapAndWait(row2 + "AdsRefreshBtn");
    EXPECT_NE(quests->activeQuests[1]->id, before->id);
    EXPECT_EQ(quests->activeQuests[1]->tier, before->tier);
    // The early close is not logged as a view. The one entry names the slot of the second row's
    // tier.
    EXPECT_EQ(watched, std::vector<std::string>{"quest_ads_2"});
    // The open popup shows the new quest without being closed and opened again.
    EXPECT_EQ(TextAt(row2 + "Title"), quests->activeQuests[1]->Name());
}
