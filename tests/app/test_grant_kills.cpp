// Every grant road killed at each of its file writes: the disk stands still after the n-th write
// (as if the app were killed there), the app starts afresh over that folder and does what it does
// at start-up (the hub pays a pending win and owed tickets, the store hands over owed purchases),
// and then the player state holds the grant exactly once or not at all, as its mark says; where
// not, the player takes the road again and is paid once. Each road runs from a clean player and
// from a player mid-game.
#include "app/GachaWiring.h"
#include "app/LiveEventsWiring.h"
#include "app/OfferWiring.h"
#include "app/RewardsWiring.h"
#include "app/ShopWiring.h"
#include "core/EventDataController.h"
#include "core/EventPassDataController.h"
#include "core/ItemEventPassDataController.h"
#include "core/PlayerClassifyController.h"
#include "core/RewardPanelController.h"
#include "engine/Json.h"
#include "hub/HubProviders.h"
#include "platform/LocalStore.h"
#include "rewards/daily/DailyBtnController.h"
#include "rewards/daily/DailyRewardCalendar.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassSchedule.h"
#include "shop/ShopLinks.h"
#include "shop/offers/StarterPackController.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "tests/hub/HubFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <tuple>

namespace {

using namespace jambry;
namespace fs = std::filesystem;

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

class GrantKills : public hubtest::HubTest, public ::testing::WithParamInterface<std::tuple<Road, Player>> {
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

    void Boot() {
        auto text = ConfigSource::BuiltIn("iap_packs");
        store = std::make_unique<platform::LocalStore>(
            data.path(), platform::LocalStore::CatalogueFromPacks(text.value_or("")), answer);
        IAPStore::Set(store.get());
        delivery = std::make_unique<IAPSilentProcesser>(*store);
        ShopWiring::Link();
        OfferWiring::Link();
        RewardsWiring::Link();
        GachaWiring::Link();
        LiveEventsWiring::Link();
        engine::SceneManager::Register("MainMenu", [](engine::Scene& scene) {
            BuildHubScene(scene);
            OfferWiring::AddToHub(scene);
            LiveEventsWiring::AddToHub(scene);
            RewardsWiring::AddToHub(scene);
        });
        // The services of the event restaurants and the season pass, as the start scene makes them.
        auto* services = engine::GameObject::Create("LiveServices");
        engine::DontDestroyOnLoad(services);
        events = services->AddComponent<EventDataController>();
        services->AddComponent<EventPassDataController>()->LoadDefaultEventPassData();
        services->AddComponent<ItemEventPassDataController>()->LoadDefaultItemEventPassData();
        Frames(1);
        events->LoadData();
        delivery->AllowProcessing();
        // Gacha on: a win pays tickets too.
        if (auto* pc = PlayerClassifyController::Instance.get()) pc->gachaPanelConfig.isActive = true;
    }
    void Shut() {
        OfferWiring::Unlink();
        LiveEventsWiring::Unlink();
        HubProviders::Clear();
        ShopLinks::Clear();
        delivery.reset();
        IAPStore::Set(nullptr);
        store.reset();
    }
    // The app killed: nothing in memory survives; a fresh world starts over the same folder.
    void Restart() {
        Shut();
        Relaunch();
        Boot();
    }
    void Snapshot() {
        fs::remove_all(snap.path());
        fs::create_directories(snap.path());
        for (const auto& f : fs::directory_iterator(data.path()))
            if (f.is_regular_file()) fs::copy_file(f.path(), snap.path() / f.path().filename());
    }
    void BackToSnapshot() {
        for (const auto& f : fs::directory_iterator(data.path())) fs::remove_all(f.path());
        for (const auto& f : fs::directory_iterator(snap.path())) fs::copy_file(f.path(), data.path() / f.path().filename());
    }
    Purse Now() const {
        int items = 0;
        for (const auto& i : dc->gameData.itemStates) items += i.quantity;
        return {dc->Gold(), dc->Ruby(), dc->Ticket1(), dc->Ticket2(), items};
    }
    int Receipts() const {
        auto text = engine::Files::ReadAll(data.path() / platform::LocalStore::kReceiptsFile);
        auto doc = text ? engine::JsonParse(*text) : std::nullopt;
        return doc && doc->contains("transactions") ? static_cast<int>(doc->at("transactions").size()) : 0;
    }
    // Closes what the hub's popup chain opened (today's calendar, an offer), as a person does.
    void CloseChain() {
        for (int round = 0; round < 4; ++round) {
            bool closed = false;
            for (const char* popup : {"DailyRewardPanel", "SalePackPanel", "StarterPackPanel", "RemoveAdsPackPanel"}) {
                auto* close = Find(std::string("Canvas/CanvasCamera/") + popup + "/Frame/CloseBtn");
                if (close && close->activeInHierarchy() && Tap(close->Path())) {
                    Seconds(0.7);
                    closed = true;
                }
            }
            if (!closed) return;
        }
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
    // The first active object of that name under the named one.
    static engine::GameObject* Shown(engine::GameObject* g, const std::string& name, bool in = false,
                                     const std::string& under = "") {
        if (!g || !g->activeInHierarchy()) return nullptr;
        if (g->name() == name && (in || under.empty())) return g;
        for (auto* ch : g->children())
            if (auto* f = Shown(ch, name, in || g->name() == under, under)) return f;
        return nullptr;
    }
    bool TapShown(const std::string& name, const std::string& under) {
        engine::GameObject* found = nullptr;
        for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
            if ((found = Shown(root, name, false, under))) break;
        if (!found) ADD_FAILURE() << name << " under " << under << " is not shown";
        if (found && !Tap(found->Path())) {
            engine::Vec2 c;
            engine::Input::ScreenCentre(found, c);
            auto hit = engine::Input::Raycast(c);
            ADD_FAILURE() << found->Path() << " is covered by " << (hit.element ? hit.element->Path() : "nothing");
            return false;
        }
        return found != nullptr;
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

    platform::StoreAnswer answer = platform::StoreAnswer::Approve;
    std::unique_ptr<platform::LocalStore> store;
    std::unique_ptr<IAPSilentProcesser> delivery;
    testsupport::TempDir snap;
    int baseReceipts = 0;
    int rollTickets = 0;  // the tickets held before the roll
    EventDataController* events = nullptr;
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
