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
#include "shop/ShopLinks.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "shop/packs/IAPTransactionStatus.h"
#include "tests/app/AppHubFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

using namespace jambry;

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
