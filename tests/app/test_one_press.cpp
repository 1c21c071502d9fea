// One press, one action: every button that buys or claims takes its first tap and no other until
// its road ends. A second tap one frame after the first, or while the popup animates away (or
// pays out), buys or pays nothing more; an owned non-consumable is shown owned and not sold again.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "core/PlayerClassifyController.h"
#include "core/RewardPanelController.h"
#include "hub/HubProviders.h"
#include "platform/LocalStore.h"
#include "rewards/christmas/ChristmasBuilder.h"
#include "rewards/daily/DailyBtnController.h"
#include "rewards/daily/DailyRewardCalendar.h"
#include "core/ItemEventPassDataController.h"
#include "rewards/pass/EventPassProgress.h"
#include "rewards/pass/EventPassSchedule.h"
#include "rewards/christmas/ChristmasEventController.h"
#include "rewards/gacha/GachaController.h"
#include "rewards/quests/Quest.h"
#include "core/AchivementController.h"
#include "engine/Random.h"
#include "engine/Log.h"
#include "core/PopupLinks.h"
#include "ads/AdsController.h"
#include "ads/mediation/MaxAdsController.h"
#include "ads/mediation/VarkelMaxInitialization.h"
#include "app/AdsWiring.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Services.h"
#include "sdk/SdkAdLinks.h"
#include "rewards/quests/QuestController.h"
#include "shop/ShopLinks.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "shop/packs/IAPTransactionStatus.h"
#include "tests/app/AppHubFixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

using namespace jambry;
using engine::DateTime;

class OnePress : public apptest::AppHubTest {
protected:
    void SetUp() override {
        Boot();
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the chain
        dc->GetTutorialData().push_back(7);    // nor the quest tutorial
        Finish(1, 7);
    }
    void TearDown() override { Shut(); }
    // Opens the hub and then the calendar shown at start-up, closed again (today stays to claim).
    void HubWithoutCalendar() {
        OpenHub(2.0);
        if (Find("Canvas/CanvasCamera/DailyRewardPanel/Frame/CloseBtn")) {
            Tap("Canvas/CanvasCamera/DailyRewardPanel/Frame/CloseBtn");
            Seconds(0.5);
        }
    }
};

// How a test reaches a buy button: the setting it needs, then the taps and calls that open it.
struct BuyRow {
    const char* name;
    std::function<void(OnePress&)> open;
    std::string button, under;  // the buy button's name, and the name of an object above it
    double later;  // seconds after the first tap at which its popup is closing or paying out
};

class OnePressTable : public OnePress {
public:
    void TearDown() override {
        engine::Clock::ResetSource();
        OnePress::TearDown();
    }
    void OpenPiggy() {
        dc->SetPbLevel(1);
        dc->SetPbRuby(80);
        dc->isFirstOpenPB = false;
        dc->SetPbTimeDuration(86400);
        dc->SetPbTimeStamp(DataController::ConvertToUnixTime(engine::Clock::Now()));
        HubWithoutCalendar();
        ASSERT_TRUE(Tap("Canvas/OfferButtons/PiggyBank/PiggyBankBtn"));
        Frames(2);
    }
    void OpenBy(const std::function<void()>& provider) {
        HubWithoutCalendar();
        ASSERT_TRUE(provider);
        provider();
        Frames(2);
    }
    void WinUpTo(int chapter, int id) { Finish(chapter, id); }
    // The hub at a date, its popup chain closed, then the taps that open the offer.
    void OpenByTaps(std::optional<engine::DateTime> day, std::initializer_list<std::pair<const char*, const char*>> taps) {
        if (day) engine::Clock::SetSource([t = day->ticks] { return t; });
        else engine::Clock::ResetSource();
        OpenHub(2.0);
        CloseChain();
        for (const auto& [name, under] : taps) {
            ASSERT_TRUE(TapShown(name, under));
            Seconds(1);
        }
    }
};

TEST_F(OnePressTable, EveryBuyButtonSellsOncePerPressWhateverTheSecondTapMeets) {
    using engine::DateTime;
    const auto cheeseburgerDay = DateTime::FromYmd(2026, 9, 17, 12, 0, 0);
    const auto january = DateTime::FromYmd(2027, 1, 20, 12, 0, 0);   // the season pass runs
    const auto december = DateTime::FromYmd(2026, 12, 20, 12, 0, 0);  // the Christmas offers
    const BuyRow rows[] = {
        {"piggy bank", [](OnePress& t) { static_cast<OnePressTable&>(t).OpenPiggy(); }, "BuyBtn", "PiggyBankPanel1", 2.0},
        {"starter pack", [](OnePress& t) { static_cast<OnePressTable&>(t).OpenBy(HubProviders::openStarterPack); },
         "BuyBtn", "StarterPackPanel", 0.1},
        {"remove-ads pack", [](OnePress& t) { static_cast<OnePressTable&>(t).OpenBy(HubProviders::openRemoveAdsPack); },
         "BuyBtn", "RemoveAdsPackPanel", 0.1},
        {"sale pack",
         [](OnePress& t) {
             static_cast<OnePressTable&>(t).WinUpTo(2, 3);  // the sale offers open further on
             static_cast<OnePressTable&>(t).OpenByTaps(std::nullopt, {{"OriginPackBtn", ""}});
         },
         "BuyBtn", "SalePackPanel", 0.1},
        {"seasonal pack",
         [cheeseburgerDay](OnePress& t) {
             // The offer's window, as the configuration gives it.
             PlayerClassifyController::Instance->eventData.cheeseburgerday = EventSetting{true, "2026/9/15", "2026/9/20", 1, 4};
             engine::PlayerPrefs::SetInt("HasShowCheeseBurgerDay", 1);
             engine::PlayerPrefs::SetFloat("cbd_pack", static_cast<float>(DataController::ConvertToUnixTime(cheeseburgerDay) + 86400));
             static_cast<OnePressTable&>(t).OpenByTaps(cheeseburgerDay, {{"CheeseburgerDayPackBtn", ""}});
         },
         "BuyBtn", "CheeseburgerDayPackPanel", 0.1},
        {"shop package", [](OnePress& t) { static_cast<OnePressTable&>(t).OpenByTaps(std::nullopt, {{"ShopIcon", ""}}); },
         "BuyBtn", "Pack_pack1", 0.1},
        {"shop ruby pack",
         [](OnePress& t) { static_cast<OnePressTable&>(t).OpenByTaps(std::nullopt, {{"ShopIcon", ""}, {"RubiesTab", "ShopPanel"}}); },
         "BuyBtn", "Ruby1", 0.1},
        {"gold pass",
         [january](OnePress& t) {
             DataController::Instance->ClearMark("ep_BuyPack");  // not bought yet in this row
             engine::PlayerPrefs::SetInt("HasShowEventPass", 1);
             engine::PlayerPrefs::SetInt("ep_FirstTutorial", 2);
             engine::PlayerPrefs::SetInt("ep_CountLevelPlay", 10);
             engine::PlayerPrefs::SetFloat("ep_hash", static_cast<float>(DataController::ConvertToUnixTime(january) + 10 * 86400));
             static_cast<OnePressTable&>(t).OpenByTaps(january, {{"EventPassBtn", ""}, {"OpenGoldPassBtn", ""}});
         },
         "BuyBtn", "GoldPassPanel", 0.1},
        {"no-ads offer",
         [](OnePress& t) {
             DataController::Instance->SetRemoveAds(0);  // the remove-ads pack's row bought it
             DataController::Instance->GetGameData().canShowRemoveAds = 1;
             static_cast<OnePressTable&>(t).OpenByTaps(std::nullopt, {{"NoAdsBtn", ""}});
         },
         "BuyBtn", "NoAdsPanel", 0.1},
        {"Christmas pack",
         [december](OnePress& t) {
             DataController::Instance->ClearMark(std::string(ChristmasBuilder::PackPrefix) + "1");  // not bought yet
             static_cast<OnePressTable&>(t).WinUpTo(1, 12);  // the event opens after the first restaurant
             static_cast<OnePressTable&>(t).OpenByTaps(december, {{"ChristmasBtn", ""}});
         },
         "BuyBtn", "Pack1", 0.1},
    };
    for (const auto& row : rows)
        for (bool duringClose : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (duringClose ? ", second tap while it closes" : ", taps a frame apart"));
            NewStore(platform::StoreAnswer::Approve, false);
            row.open(*this);
            auto* button = FindShown(row.button, row.under);
            ASSERT_TRUE(button) << "the button is not shown";
            const std::string path = button->Path();
            ASSERT_TRUE(Tap(path));
            if (duringClose) Seconds(row.later);
            else Frames(1);
            Tap(path);  // may land on the popup's own cover, or find it gone: nothing may be bought by it
            Seconds(6);
            EXPECT_EQ(Receipts(), 1);
            EXPECT_TRUE(store->Owed().empty()) << "the one purchase is granted and confirmed";
        }
}

TEST_F(OnePressTable, TheDailyTileAndTheRewardClaimPayOnceForTwoTaps) {
    for (bool duringClose : {false, true}) {
        SCOPED_TRACE(duringClose ? "second taps while the popups close" : "taps a frame apart");
        engine::PlayerPrefs::DeleteAll();
        dc->GetGameData().grantMarks.clear();
        OpenHub(2.0);
        ASSERT_TRUE(Find("Canvas/CanvasCamera/DailyRewardPanel")) << "today's calendar opens at start-up";
        const int gold = dc->Gold(), ruby = dc->Ruby();
        const std::string dayClaim = "Canvas/CanvasCamera/DailyRewardPanel/Frame/ClaimBtn";
        ASSERT_TRUE(Tap(dayClaim));
        if (duringClose) Seconds(0.1);
        else Frames(1);
        Tap(dayClaim);
        Seconds(1);
        auto* popup = engine::FindObjectOfType<RewardPanelController>();
        ASSERT_TRUE(popup && popup->canClaimReward) << "the reward popup shows the day's reward";
        std::string claim = popup->gameObject()->Path() + "/Panel/ClaimBtn";
        if (!Find(claim) || !Find(claim)->activeInHierarchy()) claim = popup->gameObject()->Path() + "/Panel/Claim1Btn";
        ASSERT_TRUE(Tap(claim));
        if (duringClose) Seconds(0.1);
        else Frames(1);
        Tap(claim);
        Seconds(2);
        EXPECT_TRUE(dc->Gold() > gold || dc->Ruby() > ruby) << "the day paid";
        const int paidGold = dc->Gold(), paidRuby = dc->Ruby();
        // Today's tile is taken: another calendar (the Christmas popup's) pays nothing more.
        HubProviders::openDailyReward();
        Seconds(1);
        EXPECT_EQ(dc->Gold(), paidGold);
        EXPECT_EQ(dc->Ruby(), paidRuby);
        EXPECT_FALSE(DailyRewardCalendar::CanClaimReward());
    }
}

// What the claim and reward roads pay, as the player record holds it: each currency, ticket and
// item by name, so a failure names what was paid twice.
using Purse = std::map<std::string, int>;
// Unlimited energy counts down by the clock while the game runs, so two runs that paid the same
// grant can hold a second apart (under the sanitizer they did: 3599 and 3600): it is compared in
// whole minutes, which still tells a grant paid twice.
int UnlimitedMinutes(const GameData& g) { return (g.unlimitedEnergyTime + 30) / 60; }
Purse PurseOf(const GameData& g) {
    Purse p{{"gold", g.gold}, {"ruby", g.ruby}, {"energy", g.energy}, {"ticket1", g.ticket1}, {"ticket2", g.ticket2}, {"ticket3", g.ticket3},
            {"unlimited energy (min)", UnlimitedMinutes(g)}, {"skins", 0}};
    for (const auto& c : g.customerDatas) p["skins"] += c.isUnlock;
    for (const auto& i : g.itemStates)
        if (i.quantity != 0) p["item " + std::to_string(i.id)] = i.quantity;
    return p;
}
Purse Paid(const Purse& before, const Purse& after) {
    Purse d;
    for (const auto& [k, v] : after)
        if (const auto it = before.find(k); v != (it == before.end() ? 0 : it->second))
            d[k] = v - (it == before.end() ? 0 : it->second);
    for (const auto& [k, v] : before)
        if (!after.count(k)) d[k] = -v;
    return d;
}

// One button of a claim road: the first shown object of one of these names under an object named
// under, then how long the road takes after it before its next button.
struct Press {
    std::vector<std::string> names;
    std::string under;
    double settle = 1.5;
};
const Press kRewardClaim{{"ClaimBtn", "Claim1Btn"}, "RewardPopup", 2.0};

// A claim road: the player it needs (set before the hub starts, and saved), the taps that open
// it, then the buttons it presses in turn. Each is pressed once, twice a frame apart, or a second
// time while what it opened closes; the save must hold the same payment each way.
struct ClaimRow {
    const char* name;
    std::optional<engine::DateTime> day;
    std::function<void(class ClaimTable&)> prepare;
    std::function<void(class ClaimTable&)> open;
    std::vector<Press> presses;
};

enum class Second { None, AFrameLater, WhileItCloses };

class ClaimTable : public apptest::AppHubTest, public ::testing::WithParamInterface<ClaimRow> {
protected:
    void SetUp() override {
        if (GetParam().day) {
            const auto ticks = GetParam().day->ticks;
            engine::Clock::SetSource([ticks] { return ticks; });
        }
        Boot();
    }
    void TearDown() override {
        Shut();
        if (videos) {
            SdkAdLinks::Clear();
            VarkelMaxInitialization::Reset();
            platform::Services::SetAdNetwork(nullptr);
        }
        engine::Clock::ResetSource();
    }
    bool videos = false;

public:
    using AppHubTest::dc;
    using AppHubTest::events;
    using AppHubTest::Seconds;
    using AppHubTest::Finish;
    using AppHubTest::OpenHub;
    using AppHubTest::TapShown;
    // The app started over the snapshot, with the quests a start-up makes.
    void Start() {
        BackToSnapshot();
        Restart();
        auto* q = engine::GameObject::Create("QuestController");
        engine::DontDestroyOnLoad(q);
        q->AddComponent<QuestController>();
    }
    // Rewarded videos as the app starts them: the policy and the wrapper over the ad-network
    // stand-in, its videos loaded at once and closing themselves a second after they end.
    void VideoAds() {
        platform::AdNetworkSettings s;
        s.initDelay = 0;
        s.loadLatency = 0.1;
        s.rewardedLength = 1;
        platform::Services::SetAdNetwork(std::make_unique<platform::LocalAdNetwork>(s));
        SdkAdLinks::Clear();
        SdkAdLinks::settings = [] {
            return std::optional<MediationSettings>(MediationSettings{"key", {{"Reward", "unit-reward"}, {"Inter", "unit-inter"}}});
        };
        VarkelMaxInitialization::Reset();
        AdsWiring::Link();
        engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
        engine::GameObject::Create("MaxAdsController")->AddComponent<MaxAdsController>();
        VarkelMaxInitialization::InitMaxSDK();
        Seconds(0.5);
        videos = true;
    }
    // The quests of the day chosen (the start-up does it once quests are unlocked).
    void QuestsReady() {
        auto* quests = QuestController::Instance();
        ASSERT_TRUE(quests);
        quests->InitiateQuest();
        Seconds(1);
        ASSERT_TRUE(quests->ready());
    }
    // The hub with its start-up popups closed, then the taps on the named buttons.
    void Hub(std::initializer_list<std::pair<const char*, const char*>> taps = {}) {
        OpenHub(2.0);
        CloseChain();
        for (const auto& [name, under] : taps) {
            ASSERT_TRUE(TapShown(name, under));
            Seconds(1.5);
        }
    }
    // Of the shown objects so named (rows of a list), the first a tap at its centre reaches.
    engine::GameObject* Shown(const Press& p) {
        std::vector<engine::GameObject*> all;
        for (const auto& n : p.names)
            for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) Collect(root, n, p.under, false, all);
        for (auto* g : all) {
            engine::Vec2 at;
            if (!engine::Input::ScreenCentre(g, at)) continue;
            const auto hit = engine::Input::Raycast(at);
            if (hit.control && hit.control->gameObject() == g) return g;
        }
        return all.empty() ? nullptr : all.front();
    }
    static void Collect(engine::GameObject* g, const std::string& name, const std::string& under, bool in,
                        std::vector<engine::GameObject*>& out) {
        if (!g->activeInHierarchy()) return;
        if (g->name() == name && (in || under.empty())) out.push_back(g);
        for (auto* c : g->children()) Collect(c, name, under, in || g->name() == under, out);
    }
    // Runs the road from the snapshot, its buttons pressed that way; what the save gained.
    Purse Run(Second second) {
        Start();
        GetParam().open(*this);
        if (::testing::Test::HasFatalFailure()) return {};
        const Purse before = PurseOf(dc->GetGameData());
        for (const auto& press : GetParam().presses) {
            auto* button = Shown(press);
            if (!button) {
                ADD_FAILURE() << press.names.front() << " under " << press.under << " is not shown";
                return {};
            }
            const std::string path = button->Path();
            if (!Tap(path)) {
                engine::Vec2 at;
                engine::Input::ScreenCentre(button, at);
                const auto hit = engine::Input::Raycast(at);
                ADD_FAILURE() << path << " takes no tap; it lands on " << (hit.element ? hit.element->Path() : "nothing");
                return {};
            }
            // Each way takes the same time, so what the clock pays (energy) is the same.
            Frames(1);
            if (second == Second::AFrameLater) Tap(path);
            Seconds(0.1);
            if (second == Second::WhileItCloses) Tap(path);
            Seconds(press.settle);
        }
        Seconds(1);
        dc = DataController::Instance.get();
        return Paid(before, PurseOf(dc->GetGameData()));
    }
};

TEST_P(ClaimTable, TwoTapsOnEachButtonPayAsOneTapDoes) {
    const ClaimRow& row = GetParam();
    dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the chain
    dc->GetTutorialData().push_back(7);    // nor the quest tutorial
    Finish(1, 7);
    // Today's calendar waits only on its own rows.
    dc->SetMark(DailyRewardCalendar::LAST_RECEIVED_DATE, DailyRewardCalendar::Today());
    if (row.prepare) row.prepare(*this);
    dc->SaveData();
    if (events) events->SaveData();
    engine::PlayerPrefs::Save();
    Snapshot();

    const Purse once = Run(Second::None);
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(once.empty()) << "one tap on each button pays something";
    for (Second second : {Second::AFrameLater, Second::WhileItCloses}) {
        SCOPED_TRACE(second == Second::AFrameLater ? "each button tapped again a frame later" : "each button tapped again while it closes");
        EXPECT_EQ(Run(second), once);
    }
}

ClaimRow PassTile(const char* name, bool gold) {
    using Schedule = EventPassSchedule;
    return {name, DateTime::FromYmd(2027, 1, 20, 12, 0, 0),  // the pass runs, Christmas is over
            [gold](ClaimTable& t) {
                engine::PlayerPrefs::SetInt(Schedule::HAS_SHOW, 1);
                engine::PlayerPrefs::SetInt(Schedule::EP_FIRST_TUTORIAL, 2);
                engine::PlayerPrefs::SetFloat(Schedule::EP_HASH, static_cast<float>(Schedule::NowLocal()) + Schedule::RunSeconds);
                engine::PlayerPrefs::SetInt(Schedule::EP_COUNT_LEVEL_PLAY, 10);  // tier 1 reached
                if (gold) t.dc->SetMark(Schedule::EP_BUY_PACK, 1);
            },
            [](ClaimTable& t) {
                t.Hub({{"EventPassBtn", "Canvas"}});
                t.Seconds(5);  // the progress animation of tier 1
            },
            {{{"ClaimBtn"}, gold ? "Gold" : "Free"}, kRewardClaim}};
}

// The pass's final chest: every tier reached with the gold pass. The panel then shows the strip's
// end, where the chest stands.
ClaimRow PassChest() {
    using Schedule = EventPassSchedule;
    return {"season pass final chest", DateTime::FromYmd(2027, 1, 20, 12, 0, 0),
            [](ClaimTable& t) {
                engine::PlayerPrefs::SetInt(Schedule::HAS_SHOW, 1);
                engine::PlayerPrefs::SetInt(Schedule::EP_FIRST_TUTORIAL, 2);
                engine::PlayerPrefs::SetFloat(Schedule::EP_HASH, static_cast<float>(Schedule::NowLocal()) + Schedule::RunSeconds);
                auto* table = ItemEventPassDataController::instance.get();
                ASSERT_TRUE(table);
                const auto tiers = EventPassProgress::Thresholds(table->itemEventPassDataDefaults);
                ASSERT_FALSE(tiers.empty());
                engine::PlayerPrefs::SetInt(Schedule::EP_COUNT_LEVEL_PLAY, tiers.back());  // the last tier reached
                t.dc->SetMark(Schedule::EP_BUY_PACK, 1);
            },
            [](ClaimTable& t) {
                t.Hub({{"EventPassBtn", "Canvas"}});
                t.Seconds(2);
                engine::Random::InitState(11);  // the same rubies each way
            },
            {{{"ClaimBtn"}, "Chest"}, kRewardClaim}};
}

// Further on: the second restaurant's first levels won (quests and the gacha open).
void Further(ClaimTable& t) {
    t.Finish(2, 3);
}

const ClaimRow kClaimRows[] = {
    PassTile("season pass free tile", false),
    PassTile("season pass gold tile", true),
    PassChest(),
    {"event map key box", std::nullopt,
     [](ClaimTable& t) {
         // Every key of the first stage in, its box still closed.
         for (int id = 1; id <= 5; ++id) t.events->gameData.SetLevelState(51, id, 3);
     },
     [](ClaimTable& t) {
         t.Hub();
         ASSERT_TRUE(HubProviders::openEventLevelSelector);
         HubProviders::openEventLevelSelector(51);
         t.Seconds(1);
     },
     {{{"KeyBox"}, "EventLevelSelector"}, kRewardClaim}},
    {"quest claim", std::nullopt, Further,
     [](ClaimTable& t) {
         t.QuestsReady();
         auto* quests = QuestController::Instance();
         ASSERT_TRUE(quests && !quests->activeQuests.empty());
         quests->activeQuests[0]->count = quests->activeQuests[0]->rewardThreshold;
         t.Hub({{"QuestBtn", "Canvas"}});
     },
     {{{"ClaimBtn"}, "QuestPanel"}}},
    {"quest chest", std::nullopt, Further,
     [](ClaimTable& t) {
         t.QuestsReady();
         auto* quests = QuestController::Instance();
         ASSERT_TRUE(quests && !quests->activeQuests.empty());
         for (Quest* q : quests->activeQuests) {
             q->count = q->rewardThreshold;
             q->isClaimed = true;
         }
         t.Hub({{"QuestBtn", "Canvas"}});
     },
     {{{"ChestClaimBtn"}, "QuestPanel"}, kRewardClaim}},
    {"achievement claim", std::nullopt, nullptr,
     [](ClaimTable& t) {
         auto* achievements = AchivementController::Instance.get();
         ASSERT_TRUE(achievements);
         achievements->GetAchivementData(AchivementID::Achivement_2)->CurrentValue =
             achievements->GetAchivementTarget(AchivementID::Achivement_2);
         t.Hub({{"AchivementBtn", "Canvas"}});
     },
     {{{"ClaimBtn"}, "AchivementPanel"}}},
    {"gacha roll", std::nullopt,
     [](ClaimTable& t) {
         Further(t);
         t.dc->SetTicket1(30);
         engine::PlayerPrefs::SetInt(GachaController::HasShowGachaKey, 1);  // its tutorial seen
     },
     [](ClaimTable& t) {
         t.Hub({{"GachaBtn", "Canvas"}});
         engine::Random::InitState(11);  // the same prizes each way
     },
     {{{"RollBtn"}, "Machine1", 3.5}, kRewardClaim}},
    {"gacha free tickets video", std::nullopt,
     [](ClaimTable& t) {
         Further(t);
         engine::PlayerPrefs::SetInt(GachaController::HasShowGachaKey, 1);  // its tutorial seen
     },
     [](ClaimTable& t) {
         t.VideoAds();
         t.Hub({{"GachaBtn", "Canvas"}, {"TicketInfoBtn", "Machine1"}});  // no ticket: the machine offers videos
     },
     {{{"WatchAd1Btn"}, "AdsPanel", 4}}},
    {"energy shop refill", std::nullopt,
     [](ClaimTable& t) {
         t.dc->GetGameData().energy = 0;
         t.dc->SetRuby(500);
     },
     [](ClaimTable& t) { t.Hub({{"BuyEnergyBtn", ""}}); },
     {{{"RefillBtn"}, "EnergyPanel"}}},
    {"energy shop video", std::nullopt, [](ClaimTable& t) { t.dc->GetGameData().energy = 0; },
     [](ClaimTable& t) {
         t.VideoAds();
         t.Hub({{"BuyEnergyBtn", ""}});
     },
     {{{"VideoBtn"}, "EnergyPanel", 4}}},
    {"Christmas calendar tile", DateTime::FromYmd(2026, 12, 20, 12, 0, 0),
     [](ClaimTable& t) {
         t.Finish(1, 12);  // the Christmas event opens after the first restaurant
         t.dc->ClearMark(DailyRewardCalendar::LAST_RECEIVED_DATE);
     },
     [](ClaimTable& t) {
         // The Christmas popup opens first at the first visit, over today's calendar.
         ChristmasEventController::isFirstOpen = true;
         t.OpenHub(2.0);
         ASSERT_TRUE(t.TapShown("CloseBtn", "ChristmasEvent"));
         t.Seconds(1);
     },
     {{{"ClaimBtn"}, "DailyRewardPanel"}, kRewardClaim}},
    {"free ruby video", std::nullopt, nullptr,
     [](ClaimTable& t) {
         t.VideoAds();
         t.Hub({{"FreeRubyBtn", "Canvas"}});
     },
     {{{"WatchBtn"}, "AdsRewardPopup", 4}, kRewardClaim}},
    {"free gold video, its reward doubled by another", std::nullopt, nullptr,
     [](ClaimTable& t) {
         t.VideoAds();
         t.Hub();
         ASSERT_TRUE(HubProviders::showFreeCoin && PopupLinks::hubOverlayCanvas);
         HubProviders::showFreeCoin(100, PopupLinks::hubOverlayCanvas());  // as the restaurant detail offers it
         t.Seconds(1);
     },
     {{{"VideoRewardBtn"}, "FreeCoinPanel", 4}, {{"VideoRewardBtn"}, "RewardPopup", 4}}},
    {"shop's free rubies video", std::nullopt, nullptr,
     [](ClaimTable& t) {
         t.VideoAds();
         t.Hub({{"ShopIcon", ""}});
         ASSERT_TRUE(ShopLinks::showFreeCoinPanel);
         ShopLinks::showFreeCoinPanel(3);  // as the shop offers it when closed without a purchase
         t.Seconds(1);
     },
     {{{"VideoRewardBtn"}, "FreeRubyPanel", 4}, kRewardClaim}},
};

void PrintTo(const ClaimRow& row, std::ostream* os) { *os << row.name; }
std::string ClaimRowName(const ::testing::TestParamInfo<ClaimRow>& info) {
    std::string n;
    for (const char* c = info.param.name; *c; ++c) n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
}
INSTANTIATE_TEST_SUITE_P(Claims, ClaimTable, ::testing::ValuesIn(kClaimRows), ClaimRowName);

// A purchase the store holds pending and approves later: while it waits and once it is granted,
// the hub takes taps again (the overlay of the purchase does not stay up over it).
TEST_F(OnePress, APendingPurchaseApprovedLaterLeavesTheHubUsable) {
    NewStore(platform::StoreAnswer::Pending);
    dc->GetTutorialData().push_back(209);  // the piggy bank's intro after a first purchase seen before
    HubWithoutCalendar();
    ASSERT_TRUE(HubProviders::openStarterPack);
    HubProviders::openStarterPack();
    Frames(2);
    const int rubies = dc->Ruby();
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/StarterPackPanel/Frame/BuyBtn"));
    Seconds(1);
    EXPECT_EQ(dc->Ruby(), rubies) << "nothing before the store approves";
    Seconds(3);
    auto* status = IAPTransactionStatus::instance();
    EXPECT_FALSE(status && status->shown()) << "the overlay of the waiting purchase is gone";
    // The player goes on in the hub, and the store approves meanwhile.
    if (Find("Canvas/CanvasCamera/StarterPackPanel/Frame/CloseBtn")) {
        ASSERT_TRUE(Tap("Canvas/CanvasCamera/StarterPackPanel/Frame/CloseBtn"));
        Seconds(1);
    }
    store->Advance(10);
    Seconds(1);
    EXPECT_GT(dc->Ruby(), rubies) << "the approval is granted";
    Seconds(3);
    EXPECT_FALSE(status && status->shown()) << "the overlay is gone after the grant";
    EXPECT_TRUE(store->Owed().empty());
    auto* shop = Find("Canvas/Hud/ShopIcon");
    ASSERT_TRUE(shop);
    engine::Vec2 at;
    ASSERT_TRUE(engine::Input::ScreenCentre(shop, at));
    const auto hit = engine::Input::Raycast(at);
    ASSERT_TRUE(Tap(shop->Path())) << "the hub takes taps; the tap lands on " << (hit.element ? hit.element->Path() : "nothing");
    Seconds(1);
    EXPECT_TRUE(Find("Canvas/Overlay/ShopPanel")) << "and the shop opens";
}

}  // namespace
