// Every grant road killed at each of its file writes: the disk stands still after the n-th write
// (as if the app were killed there), the app starts afresh over that folder and does what it does
// at start-up (the hub pays a pending win and owed tickets, the store hands over owed purchases),
// and then the player state holds the grant exactly once or not at all, as its mark says; where
// not, the player takes the road again and is paid once. Each road runs from a clean player and
// from a player mid-game.
#include "core/EventDataController.h"
#include "core/RewardPanelController.h"
#include "hub/HubProviders.h"
#include "rewards/daily/DailyBtnController.h"
#include "rewards/daily/DailyRewardCalendar.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassSchedule.h"
#include "shop/offers/StarterPackController.h"
#include "tests/app/AppHubFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

namespace {

using namespace jambry;

// What the roads pay, as the player record holds it.
struct Purse {
    int gold = 0, ruby = 0, ticket1 = 0, ticket2 = 0, items = 0;
    bool operator==(const Purse&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Purse& p) {
    return o << "gold " << p.gold << ", ruby " << p.ruby << ", tickets " << p.ticket1 << "/" << p.ticket2 << ", items "
             << p.items;
}

enum class Road { LevelWin, Purchase, PendingPurchase, DailyClaim, GachaRoll, EventBox, PassClaim };
enum class Player { Clean, MidGame };

class GrantKills : public apptest::AppHubTest, public ::testing::WithParamInterface<std::tuple<Road, Player>> {
protected:
    void SetUp() override {
        // A day in January: the season pass runs and the Christmas popup is over.
        engine::Clock::SetSource([] { return engine::DateTime::FromYmd(2027, 1, 20, 12, 0, 0).ticks; });
        Boot();
    }
    void TearDown() override {
        Shut();
        engine::Clock::ResetSource();
    }

    Purse Now() const {
        int items = 0;
        for (const auto& i : dc->gameData.itemStates) items += i.quantity;
        return {dc->Gold(), dc->Ruby(), dc->Ticket1(), dc->Ticket2(), items};
    }
    // Taps the claim button of the reward popup that shows.
    void TapRewardClaim() {
        auto* popup = engine::FindObjectOfType<RewardPanelController>();
        ASSERT_TRUE(popup && popup->canClaimReward) << "the reward popup shows";
        std::string claim = popup->gameObject()->Path() + "/Panel/ClaimBtn";
        if (!Find(claim) || !Find(claim)->activeInHierarchy()) claim = popup->gameObject()->Path() + "/Panel/Claim1Btn";
        ASSERT_TRUE(Tap(claim));
        Seconds(2);
    }
    // The player before the road, written to disk.
    void Prepare(Road road, Player player) {
        dc->GetTutorialData().push_back(202);
        dc->GetTutorialData().push_back(7);
        Finish(1, 7);
        if (player == Player::MidGame) {
            Finish(1, 12);
            Finish(2, 3, 2);
            dc->SetGold(12345);
            dc->SetRuby(321);
            dc->SetTicket1(3);
            dc->SetTicket2(1);
            dc->gameData.deliveredReceipts.push_back("LS-00000007-older");
            dc->SetMark(DailyRewardCalendar::RECEIVED_PROGRESS, 3);
            dc->SetMark(DailyRewardCalendar::LAST_RECEIVED_DATE, DailyRewardCalendar::Today() - 2);
        }
        // Today's calendar waits only on its own road.
        if (road != Road::DailyClaim) dc->SetMark(DailyRewardCalendar::LAST_RECEIVED_DATE, DailyRewardCalendar::Today());
        dc->SetLevelState(1, 3, 1);  // the win replays 1-3 and pays tickets
        if (road == Road::PendingPurchase) answer = platform::StoreAnswer::Pending;
        if (road == Road::GachaRoll) {
            dc->SetTicket1(dc->Ticket1() + 30);
            engine::PlayerPrefs::SetInt(GachaController::HasShowGachaKey, 1);  // its tutorial seen
        }
        if (road == Road::EventBox) {
            // Every key of the first stage in, its box still closed.
            for (int id = 1; id <= 5; ++id) events->gameData.SetLevelState(51, id, 3);
            events->SaveData();
        }
        if (road == Road::PassClaim) {
            using Schedule = EventPassSchedule;
            engine::PlayerPrefs::SetInt(Schedule::HAS_SHOW, 1);
            engine::PlayerPrefs::SetInt(Schedule::EP_FIRST_TUTORIAL, 2);
            engine::PlayerPrefs::SetFloat(Schedule::EP_HASH, static_cast<float>(Schedule::NowLocal()) + Schedule::RunSeconds);
            engine::PlayerPrefs::SetInt(Schedule::EP_COUNT_LEVEL_PLAY, 10);  // tier 1 reached
        }
        dc->SaveData();
        engine::PlayerPrefs::Save();
    }
    // The road as a person drives it, up to the end of what it shows.
    void Run(Road road) {
        switch (road) {
            case Road::LevelWin:
                if (auto l = levels->GetLevelData(1, 3)) levels->SetPassedLevel(*l, 40, dc->GetLevelState(1, 3));
                OpenHub(5.0);
                break;
            case Road::Purchase:
            case Road::PendingPurchase:
                OpenHub(2.0);
                CloseChain();
                ASSERT_TRUE(HubProviders::openStarterPack);
                HubProviders::openStarterPack();
                Frames(2);
                ASSERT_TRUE(Tap("Canvas/CanvasCamera/StarterPackPanel/Frame/BuyBtn"));
                Seconds(1);
                if (road == Road::PendingPurchase) {
                    store->Advance(10);
                    Seconds(1);
                }
                break;
            case Road::DailyClaim:
                OpenHub(2.0);
                ASSERT_TRUE(Tap("Canvas/CanvasCamera/DailyRewardPanel/Frame/ClaimBtn")) << "today's calendar is shown";
                Seconds(1);
                TapRewardClaim();
                break;
            case Road::GachaRoll:
                OpenHub(2.0);
                CloseChain();
                ASSERT_TRUE(TapShown("GachaBtn", "Canvas"));
                Seconds(1);
                engine::Random::InitState(11);  // the same prizes on every road taken
                ASSERT_TRUE(TapShown("RollBtn", "Machine1"));
                Seconds(3.5);
                dc->SaveData();  // another save while the prizes wait (an energy refill, say)
                TapRewardClaim();
                break;
            case Road::EventBox:
                OpenHub(2.0);
                CloseChain();
                ASSERT_TRUE(HubProviders::openEventLevelSelector);
                HubProviders::openEventLevelSelector(51);
                Seconds(1);
                ASSERT_TRUE(TapShown("KeyBox", "EventLevelSelector"));
                Seconds(1.5);
                TapRewardClaim();
                break;
            case Road::PassClaim:
                OpenHub(2.0);
                CloseChain();
                ASSERT_TRUE(TapShown("EventPassBtn", "Canvas"));
                Seconds(6);  // the progress animation of tier 1
                ASSERT_TRUE(TapShown("ClaimBtn", "PassTile1"));
                Seconds(1);
                TapRewardClaim();
                break;
        }
    }
    // Whether the road's mark says it was granted, after a restart.
    bool Marked(Road road) {
        switch (road) {
            case Road::LevelWin: return dc->GetLevelState(1, 3) > 1 || LevelDataController::LoadPendingWin().has_value();
            case Road::Purchase:
            case Road::PendingPurchase: return Receipts() > baseReceipts;
            case Road::DailyClaim: return !DailyRewardCalendar::CanClaimReward();
            case Road::GachaRoll: return dc->Ticket1() < rollTickets;
            case Road::EventBox: return EventDataController::HasRestaurantRewarded(51, 0);
            case Road::PassClaim: return EventPassProgress::Status(false, 0) == 2;  // the first tile
        }
        return false;
    }
    // The start-up after a kill: the hub (pending win and tickets), owed purchases (at the store's
    // hand-over), then the state is read.
    void Settle(Road road) {
        Restart();
        if (road == Road::PendingPurchase) store->Advance(10);
        OpenHub(5.0);
    }

    int baseReceipts = 0;
    int rollTickets = 0;  // the tickets held before the roll
};

TEST_P(GrantKills, AKillAtAnyWriteOfTheRoadGrantsOnceOrNotAtAllAndARetryPaysOnce) {
    const auto [road, player] = GetParam();
    Prepare(road, player);
    Restart();
    baseReceipts = Receipts();
    rollTickets = dc->Ticket1();
    Snapshot();
    const Purse before = Now();
    engine::Files::FreezeDiskAfter(-1);
    Run(road);
    const int writes = engine::Files::FreezeDiskAfter(-1);
    Settle(road);
    const Purse paid = Now();
    ASSERT_NE(paid, before) << "the road pays something";
    ASSERT_GT(writes, 0);

    for (int cut = 0; cut < writes; ++cut) {
        SCOPED_TRACE("killed after write " + std::to_string(cut) + " of " + std::to_string(writes));
        BackToSnapshot();
        Restart();
        engine::Files::FreezeDiskAfter(cut);
        Run(road);
        engine::Files::FreezeDiskAfter(-1);
        Settle(road);
        if (Marked(road)) {
            EXPECT_EQ(Now(), paid) << "marked as granted: paid exactly once";
            continue;
        }
        EXPECT_EQ(Now(), before) << "not marked: nothing paid";
        Run(road);
        Settle(road);
        EXPECT_EQ(Now(), paid) << "taken again after the kill: paid once";
    }
}

std::string RoadName(const ::testing::TestParamInfo<std::tuple<Road, Player>>& info) {
    static const char* roads[] = {"LevelWin", "Purchase", "PendingPurchase", "DailyClaim", "GachaRoll", "EventBox", "PassClaim"};
    return std::string(roads[static_cast<int>(std::get<0>(info.param))]) +
           (std::get<1>(info.param) == Player::Clean ? "FromACleanPlayer" : "MidGame");
}

INSTANTIATE_TEST_SUITE_P(Roads, GrantKills,
                         ::testing::Combine(::testing::Values(Road::LevelWin, Road::Purchase, Road::PendingPurchase,
                                                              Road::DailyClaim, Road::GachaRoll, Road::EventBox,
                                                              Road::PassClaim),
                                            ::testing::Values(Player::Clean, Player::MidGame)),
                         RoadName);

}  // namespace
