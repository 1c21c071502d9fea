// The post-level reward sequence: a won sub-level adds one finished sub-level, pays the gold and
// experience at once (saved), flies icons to the HUD, pays gacha tickets as they land (saved once
// the last lands, kept as pending until then), and a level-up shows the level-up popup with its
// rubies; a win recorded by the level and cut off by a kill before the hub is paid once at the next
// start. Also the flights' packets.
#include "core/EventDataController.h"
#include "core/PlayerClassifyController.h"
#include "core/UIController.h"
#include "engine/ui/Text.h"
#include "hub/LevelUpPanelController.h"
#include "kitchen/GameController.h"
#include "kitchen/panels/LevelPanelsBuilder.h"
#include "kitchen/panels/WinPanelController.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/Taps.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

class HubRewards : public hubtest::HubTest {
protected:
    void SetUp() override {
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the chain
        if (auto* pc = PlayerClassifyController::Instance.get()) pc->gachaPanelConfig.isActive = true;
    }
    // The save as it is on disk now.
    static GameData Saved() {
        auto bytes = engine::Files::ReadAll(engine::Files::DataPath() / "data.dat");
        auto record = bytes ? DataController::DecodeSave(*bytes) : std::nullopt;
        EXPECT_TRUE(record) << "no readable save";
        return record ? *record : GameData{};
    }
};

// A level won through the level's own end of game, up to its win panel's continue press, with an
// interstitial that never closes; and the app killed and started afresh over the same data folder.
class HubPendingWin : public HubRewards {
protected:
    ~HubPendingWin() override { PopupLinks::Clear(); }
    // Wins level 1-7 (a gold goal of 10 in 3 s); returns the gold the win pays.
    int WinOneSeven() {
        auto& seams = LevelSeams::Get();
        seams.canShowIntersAds = [](int, int, int) { return true; };
        seams.showInterstitial = [this](std::function<void()>, const std::string& place) {
            interstitialAsked = place == "win_panel";  // and it never closes
        };
        LevelData l = *levels->GetLevelData(1, 7);
        l.objectiveType = {1, 1, 1};
        l.objective = {10, 10, 10};
        l.limitType = {1, 1, 1};
        l.limit = {3, 3, 3};
        l.conditionType = {0, 0, 0};
        levels->currentLevel = l;
        dc->currentChapter = 1;
        auto* game = engine::GameObject::Create("Level")->AddComponent<GameController>();
        LevelPanelsBuilder::Build(*game, engine::GameObject::Create("CanvasWorld"), false, false);
        Seconds(3.5);
        game->IncreaseGold(10, false);
        Seconds(4);
        EXPECT_TRUE(levels->lastestPassedLevel) << "the level was not won";
        const int gold = levels->collectedGold;
        Seconds(5);
        EXPECT_TRUE(testsupport::TapOn(testsupport::ShownNamed(game->winPanel->gameObject(), "ContinueBtn")));
        Seconds(1);
        EXPECT_TRUE(interstitialAsked);
        return gold;
    }
    // The app is killed: nothing unsaved survives; a fresh world starts over the same folder.
    void Restart() {
        Relaunch();
        dc->GetTutorialData().push_back(202);
        if (auto* pc = PlayerClassifyController::Instance.get()) pc->gachaPanelConfig.isActive = true;
    }
    bool interstitialAsked = false;
};

TEST_F(HubPendingWin, AWinKilledDuringTheInterstitialIsPaidOnceAtTheNextStart) {
    dc->SetGold(100);
    dc->SaveData();
    const int gold = WinOneSeven();
    ASSERT_GT(gold, 0);
    EXPECT_EQ(dc->GetLevelState(1, 7), 0);  // the hub has not applied it
    Restart();
    EXPECT_EQ(dc->GetLevelState(1, 7), 0);
    EXPECT_FALSE(levels->lastestPassedLevel);
    // The record as it stood, to put back as if a kill came between the paying save and its removal.
    const std::string record = engine::PlayerPrefs::GetString(LevelDataController::kPendingWinKey);
    ASSERT_FALSE(record.empty());
    ASSERT_TRUE(OpenHub(1.0));
    EXPECT_EQ(dc->GetLevelState(1, 7), 1);
    EXPECT_EQ(dc->Gold(), 100 + gold);
    EXPECT_EQ(Saved().gold, 100 + gold);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LevelDataController::kPendingWinKey));
    engine::PlayerPrefs::SetString(LevelDataController::kPendingWinKey, record);
    engine::PlayerPrefs::Save();
    Restart();
    ASSERT_TRUE(OpenHub(1.0));
    EXPECT_EQ(dc->GetLevelState(1, 7), 1);  // the save already counts it: not paid again
    EXPECT_EQ(dc->Gold(), 100 + gold);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LevelDataController::kPendingWinKey));
}

TEST_F(HubPendingWin, TheNormalRoadPaysTheWinOnceAndLeavesNoRecord) {
    dc->SetGold(100);
    dc->SaveData();
    const int gold = WinOneSeven();
    ASSERT_TRUE(OpenHub(1.0));  // the hub reached in the same run
    EXPECT_EQ(dc->GetLevelState(1, 7), 1);
    EXPECT_EQ(dc->Gold(), 100 + gold);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(LevelDataController::kPendingWinKey));
    Restart();
    ASSERT_TRUE(OpenHub(1.0));
    EXPECT_EQ(dc->GetLevelState(1, 7), 1);
    EXPECT_EQ(dc->Gold(), 100 + gold);
}

TEST(HubPackets, SplitAsTheFlightsDo) {
    struct Row { int total, count; std::vector<int> packets; };
    const Row rows[] = {
        {7, 5, {1, 1, 1, 1, 3}},
        {10, 4, {2, 2, 2, 4}},
        {3, 3, {1, 1, 1}},
        {25, 10, {2, 2, 2, 2, 2, 2, 2, 2, 2, 7}},
        {0, 5, {}},   // nothing to fly: no packets, no division by zero
        {-4, 5, {}},
        {3, 0, {}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(MainMenuController::Packets(r.total, r.count), r.packets) << r.total << "/" << r.count;
}

TEST_F(HubRewards, AWonSubLevelPaysGoldExperienceAndTicketsBySubLevel) {
    // Old state -> ticket-1 and ticket-2 counts paid by that win.
    struct Row { int oldState, ticket1, ticket2; };
    for (const Row r : {Row{0, 0, 0}, Row{1, 4, 0}, Row{2, 4, 2}}) {
        dc->SetLevelState(1, 3, r.oldState);
        dc->SetGold(100);
        dc->SetExperience(0);
        dc->SetTicket1(0);
        dc->SetTicket2(0);
        dc->SaveData();
        Won(1, 3, 40);
        const int xp = levels->lastestPassedLevel->GetRewardExperience();
        auto* menu = OpenHub(1.0);
        ASSERT_TRUE(menu);
        EXPECT_EQ(dc->GetLevelState(1, 3), r.oldState + 1);
        EXPECT_EQ(dc->Gold(), 140);
        EXPECT_EQ(dc->Experience(), xp);
        EXPECT_EQ(levels->collectedGold, 0);
        Seconds(3);
        EXPECT_EQ(dc->Ticket1(), r.ticket1) << "old state " << r.oldState;
        EXPECT_EQ(dc->Ticket2(), r.ticket2) << "old state " << r.oldState;
        EXPECT_EQ(menu->ticketsInFlight(), 0);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("hub_pending_ticket1"));
        const GameData saved = Saved();
        EXPECT_EQ(saved.gold, 140);
        EXPECT_EQ(saved.ticket1, r.ticket1);
        EXPECT_EQ(saved.ticket2, r.ticket2);
        EXPECT_EQ(engine::GameObject::FindByName("Canvas/Hud/GoldText")->GetComponent<engine::Text>()->text, "140");
    }
}

TEST_F(HubRewards, TicketsOfAFlightCutShortArePaidAtTheNextHubStart) {
    dc->SetLevelState(1, 2, 2);
    dc->SaveData();
    Won(1, 2, 30);
    OpenHub(0.95);  // the sequence has saved the win; the tickets are in the air
    EXPECT_EQ(dc->GetLevelState(1, 2), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hub_pending_ticket1"), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("hub_pending_ticket2"), 2);
    // The app is killed here: the save holds the win but no tickets yet. The next start reads it.
    EXPECT_EQ(Saved().ticket1, 0);
    dc->ReadSaveFile();
    EXPECT_EQ(dc->GetLevelState(1, 2), 3);
    levels->lastestPassedLevel.reset();
    auto* menu = OpenHub(3.0);
    ASSERT_TRUE(menu);
    EXPECT_EQ(dc->Ticket1(), 4);
    EXPECT_EQ(dc->Ticket2(), 2);
    EXPECT_EQ(Saved().ticket1, 4);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("hub_pending_ticket1"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("hub_pending_ticket2"));
}

TEST_F(HubRewards, AnEventWinsTicketIsPaidOnceAndMarkedPaidInItsOwnSave) {
    auto* events = engine::GameObject::Create("Events")->AddComponent<EventDataController>();
    engine::DontDestroyOnLoad(events->gameObject());
    Frames(1);
    events->LoadData();
    ASSERT_EQ(EventDataController::Instance.get(), events);
    for (bool older : {true, false}) {
        SCOPED_TRACE(older ? "owed by the older save's flag" : "owed by the event record");
        if (older) engine::PlayerPrefs::SetInt("CanEarnTicket", 1);
        else ASSERT_TRUE(events->RecordWin(51, 3));
        const int before = dc->Ticket3();
        dc->currentChapter = 1;
        OpenHub(0.95);
        EXPECT_TRUE(engine::PlayerPrefs::GetInt("CanEarnTicket") == 1 || events->TicketOwed()) << "still flying";
        Seconds(2);
        EXPECT_EQ(dc->Ticket3(), before + 1);
        EXPECT_EQ(Saved().ticket3, before + 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("CanEarnTicket"), 0);
        EXPECT_FALSE(events->TicketOwed());
        // The hub again: nothing more.
        OpenHub(3.0);
        EXPECT_EQ(dc->Ticket3(), before + 1);
    }
}

TEST_F(HubRewards, ALevelUpShowsThePopupAndItsClaimPaysThreeRubies) {
    dc->SetExperience(dc->GetLevelUpExperience() - 1);
    const int level = dc->Level();
    dc->SetRuby(5);
    Won(1, 1, 20);
    auto* menu = OpenHub(2.5);
    ASSERT_TRUE(menu);
    EXPECT_EQ(dc->Level(), level + 1);
    auto* popup = engine::FindObjectOfType<LevelUpPanelController>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->rewards, 3);
    EXPECT_EQ(UIController::Instance()->GetCurrentUi(), UIType::LevelUpPanel);
    engine::Input::PressBack();  // the back key claims
    Frames(2);
    EXPECT_EQ(dc->Ruby(), 8);
    EXPECT_EQ(Saved().ruby, 8);
    EXPECT_TRUE(popup->gameObject()->Find("TapEffect"));  // the claim's burst at the reward
    engine::Input::TapAt(testsupport::CentreOf(popup->gameObject()->Find("Frame/ClaimBtn")));  // a second claim pays nothing
    Frames(1);
    EXPECT_EQ(dc->Ruby(), 8);
    Seconds(1.5);
    EXPECT_FALSE(engine::FindObjectOfType<LevelUpPanelController>());
}

}  // namespace

namespace {

TEST_F(HubRewards, OfflineAtStartTheWarningHoldsTheRewardsUntilTheNetworkIsBack) {
    struct Online {
        ~Online() { platform::Services::device().SetReachable(true); }
    } online;
    // The built-in internet check applies from level 1-5 played on.
    Finish(1, 5, 1);
    dc->SetGold(100);
    dc->SaveData();
    Won(1, 6, 40);
    platform::Services::device().SetReachable(false);
    auto* menu = OpenHub(1.0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(Find("Canvas/CanvasCamera/InternetWarningPanel"));
    EXPECT_EQ(dc->Gold(), 100) << "no level rewards while offline";
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/InternetWarningPanel/Frame/RetryBtn"));
    Seconds(2.5);
    EXPECT_TRUE(Find("Canvas/CanvasCamera/InternetWarningPanel")) << "still offline";
    EXPECT_EQ(dc->Gold(), 100);
    platform::Services::device().SetReachable(true);
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/InternetWarningPanel/Frame/RetryBtn"));
    Seconds(3.0);
    EXPECT_FALSE(Find("Canvas/CanvasCamera/InternetWarningPanel"));
    EXPECT_EQ(dc->Gold(), 140) << "the start-up ran again and paid the win";
}

}  // namespace
