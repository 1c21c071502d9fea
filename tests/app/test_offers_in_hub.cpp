// The offers as a person meets them in the hub, driven by taps over the store stand-in: the piggy
// bank's button and its purchase, the energy refill from the energy counter, and a seasonal offer
// that the popup chain opens after a won level and whose card is bought.
#include "app/OfferWiring.h"
#include "core/PlayerClassifyController.h"
#include "engine/ui/Button.h"
#include "platform/LocalStore.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "shop/piggy/PiggyBankPanelController.h"
#include "shop/seasonal/SeasonalPackPanelController.h"
#include "tests/hub/HubFixture.h"

#include <memory>

namespace {

using namespace jambry;

// Runs the hub with its offers against a local store that approves every purchase, so a tap on a
// buy button goes through the store, the delivery object and the player record held by dc. The
// store and the delivery are built anew for each test, and each test sets up its player state
// before it opens the hub, since the popup chain and the offer buttons depend on that state.
class OffersInHub : public hubtest::HubTest {
protected:
    void SetUp() override {
        // The store's catalogue comes from the same pack configuration that is built into the
        // game, so the product ids bought here are the configured ones.
        auto text = ConfigSource::BuiltIn("iap_packs");
        store = std::make_unique<platform::LocalStore>(data.path(), platform::LocalStore::CatalogueFromPacks(text.value_or("")),
                                                       platform::StoreAnswer::Approve);
        IAPStore::Set(store.get());
        delivery = std::make_unique<IAPSilentProcesser>(*store);
        delivery->AllowProcessing();
        OfferWiring::Link();
        // The offers are added after the plain hub is built, because they attach to a scene that
        // must already exist. The registration has to come before a test opens the hub.
        engine::SceneManager::Register("MainMenu", [](engine::Scene& scene) {
            BuildHubScene(scene);
            OfferWiring::AddToHub(scene);
        });
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the chain
        Finish(1, 7);
    }
    void TearDown() override {
        OfferWiring::Unlink();
        // The delivery was built on a reference to the store, so it goes first. IAPStore then
        // drops its raw pointer while the store is still alive.
        delivery.reset();
        IAPStore::Set(nullptr);
    }

    // Declared before the delivery, so that even without TearDown the members would be destroyed
    // in the safe order, delivery first.
    std::unique_ptr<platform::LocalStore> store;
    std::unique_ptr<IAPSilentProcesser> delivery;
};

TEST_F(OffersInHub, APersonBreaksThePiggyBankAndRefillsEnergy) {
    dc->SetPbLevel(1);
    dc->SetPbRuby(80);
    dc->isFirstOpenPB = false;
    dc->SetPbTimeDuration(86400);
    dc->SetPbTimeStamp(DataController::ConvertToUnixTime(engine::Clock::Now()));
    dc->SetRuby(50);
    dc->SetEnergy(0);
    OpenHub();
    ASSERT_TRUE(Find("Canvas/OfferButtons/PiggyBank/PiggyBankBtn"));
    ASSERT_TRUE(Tap("Canvas/OfferButtons/PiggyBank/PiggyBankBtn"));
    Frames(2);
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/PiggyBankPanel1/Frame/BuyBtn"));
    Frames(1);
    // The 50 rubies held plus the 80 in the bank make 130. One frame after the tap is enough for
    // the approved purchase to be granted.
    EXPECT_EQ(dc->Ruby(), 130);
    EXPECT_EQ(dc->PbLevel(), 2);
    EXPECT_TRUE(store->Owed().empty()) << "granted, saved and confirmed to the store";
    EXPECT_EQ(dc->RemoveAds(), 1);
    // The popup outlives the grant, and it must be gone before the energy counter beneath is
    // tapped.
    Seconds(6);
    EXPECT_FALSE(engine::FindObjectOfType<PiggyBankPanelController>());

    ASSERT_TRUE(Tap("Canvas/EnergyBar/BuyEnergyBtn"));
    Frames(2);
    ASSERT_TRUE(Tap("Canvas/EnergyPanel/Frame/RefillBtn"));
    Frames(1);
    EXPECT_EQ(dc->Energy(), DataController::MaxEnergy());
    // The refill is paid from the rubies just bought: 130 less 40 leaves 90.
    EXPECT_EQ(dc->Ruby(), 90);
    Seconds(1);
    EXPECT_EQ(UIController::Instance()->StackLenght(), 0);
}

TEST_F(OffersInHub, TheChainOpensASeasonalOfferAndACardIsBought) {
    auto* pc = PlayerClassifyController::Instance.get();
    ASSERT_TRUE(pc);
    const engine::DateTime today = engine::Clock::Now().Date();
    auto ymd = [](engine::DateTime d) {
        return std::to_string(d.Year()) + "/" + std::to_string(d.Month()) + "/" + std::to_string(d.Day());
    };
    // The window runs from yesterday to five days ahead of the engine's clock, so the offer is
    // open on whatever day the test runs.
    pc->eventData.halloweenday = EventSetting{true, ymd(today.AddDays(-1)), ymd(today.AddDays(5)), 1, 4};
    Won(1, 8, 20);
    OpenHub(8.0);  // the rewards, their flights and the level-up popup come first
    auto* popup = engine::FindObjectOfType<SeasonalPackPanelController>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HasShowHalloweenDay"), 1);
    // Read only now, after the level's rewards are paid, so that the difference below is the
    // pack's alone.
    const int ruby = dc->Ruby();
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/HalloweenDayPackPanel/Frame/Layout/Card1/BuyBtn"));
    Frames(1);
    // The expected amount is looked up from the pack itself, so a change to its configured rubies
    // does not break the test.
    EXPECT_EQ(dc->Ruby(), ruby + IAPPackHelper::GetPackRubyAmount("com.brenmo.game.cooking.quorvo.jambry.es1"));
    EXPECT_TRUE(store->Owed().empty());
    Seconds(1);
    EXPECT_FALSE(engine::FindObjectOfType<SeasonalPackPanelController>());
    EXPECT_TRUE(Find("Canvas/OfferButtons/SeasonalIcons/HalloweenDayPackBtn")->activeSelf())
        << "its hub icon counts down to the deadline";
}

TEST_F(OffersInHub, TheChainIntroducesTheSkinShopAndASkinIsBought) {
    auto* pc = PlayerClassifyController::Instance.get();
    ASSERT_TRUE(pc);
    // The 1 and 8 here match the level won below, which is what lets the chain introduce the
    // panel.
    pc->customerPanelConfig = {true, 1, 8};
    dc->SetRuby(500);
    Won(1, 8, 20);
    OpenHub(8.0);
    ASSERT_TRUE(Find("Canvas/CanvasCamera/CustomerPanelTut")) << "the chain points at the new button";
    Seconds(1);
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/CustomerPanelTut/TapTarget"));
    Seconds(1);
    ASSERT_TRUE(Find("Canvas/CanvasCamera/CustomerPanel"));
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/CustomerPanel/Frame/BtnBuy"));
    Frames(1);
    // The rubies are set to 500 before the win and must be 450 here, so the win and the purchase
    // together may take exactly 50.
    EXPECT_EQ(dc->Ruby(), 450);
    ASSERT_FALSE(dc->gameData.customerShowOff.empty());
    EXPECT_EQ(dc->gameData.customerShowOff.front(), 310000);
    // Buying a skin leaves this panel open, unlike the seasonal popup, so the test closes it by
    // its button.
    ASSERT_TRUE(Tap("Canvas/CanvasCamera/CustomerPanel/Frame/CloseBtn"));
    Seconds(1);
    EXPECT_FALSE(Find("Canvas/CanvasCamera/CustomerPanel"));
    EXPECT_TRUE(Find("Canvas/CanvasCamera/btnsContainer/CustomerPanelBtn")->activeSelf());
}

}  // namespace
