// The shop as a person meets it in the hub: the shop button, a ruby pack bought on the store
// card (confirmed, or cancelled for nothing), and the starter pack the popup chain opens once after
// level 1-7 is won.
#include "app/ShopWiring.h"
#include "hub/HubProviders.h"
#include "kitchen/tutorials/FreeItemTutorialPanel.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "platform/LocalStore.h"
#include "platform/StoreCard.h"
#include "shop/ShopLinks.h"
#include "shop/offers/StarterPackPanelController.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/packs/IAPSilentProcesser.h"
#include "shop/packs/IAPStore.h"
#include "shop/panel/ShopController.h"
#include "tests/hub/HubFixture.h"

#include "engine/Assets.h"
#include "engine/Preferences.h"

#include <memory>

namespace {

using namespace jambry;

// Each test starts from a fresh store kept in the test's own data folder. A tap on a buy button
// leaves a question open, and nothing is decided until the test answers it on the store card.
class ShopInHub : public hubtest::HubTest {
protected:
    void SetUp() override {
        auto text = engine::Assets::Text("Store/products.json");
        store = std::make_unique<platform::LocalStore>(data.path(), platform::LocalStore::ParseCatalogue(text.value_or("")),
                                                       platform::StoreAnswer::Ask);
        // The card is attached and the store registered before the hub opens, so a buy button
        // tapped later finds both in place. Delivery is built on the same store and must not
        // outlive it.
        platform::StoreCard::Attach(*store);
        IAPStore::Set(store.get());
        delivery = std::make_unique<IAPSilentProcesser>(*store);
        delivery->AllowProcessing();
        ShopWiring::Link();
        dc->GetTutorialData().push_back(202);  // no restaurant tutorial in the chain
    }
    // The providers, links and store pointer are global, so they are cleared here for the next
    // test. Delivery goes first because it was built on the store; the store itself dies last,
    // with the fixture's members, when nothing global points to it any more.
    void TearDown() override {
        HubProviders::Clear();
        ShopLinks::Clear();
        delivery.reset();
        IAPStore::Set(nullptr);
    }

    std::unique_ptr<platform::LocalStore> store;
    std::unique_ptr<IAPSilentProcesser> delivery;
};

}  // namespace

TEST_F(ShopInHub, APersonBuysRubiesOnTheStoreCard) {
    OpenHub();
    ASSERT_TRUE(Tap("Canvas/Hud/ShopIcon"));
    Frames(2);
    auto* shop = ShopController::Instance();
    ASSERT_TRUE(shop && shop->gameObject()->activeSelf());
    ASSERT_TRUE(Tap("Canvas/Overlay/ShopPanel/Panel/Frame/RubiesTab"));
    Frames(2);
    const std::string buy = "Canvas/Overlay/ShopPanel/Panel/Frame/TabArea/RubyPanel/Ruby1/BuyBtn";
    // Read once before both attempts, so the last check also proves that the cancelled try added
    // nothing: the total must be this amount plus exactly one pack.
    const int ruby = dc->Ruby();

    ASSERT_TRUE(Tap(buy));
    Frames(2);
    ASSERT_TRUE(store->HasQuestion());
    ASSERT_TRUE(Tap("StoreCard/Panel/CancelBtn"));
    Frames(2);
    EXPECT_EQ(dc->Ruby(), ruby) << "a cancelled purchase grants nothing";
    Seconds(8);  // the failure message closes itself

    ASSERT_TRUE(Tap(buy));
    Frames(2);
    ASSERT_TRUE(Tap("StoreCard/Panel/ConfirmBtn"));
    Frames(2);
    // The expected amount comes from the pack helper, so changing the pack's size doesn't break
    // the test. The empty owed list then shows that the purchase was handed over and not left
    // waiting.
    EXPECT_EQ(dc->Ruby(), ruby + IAPPackHelper::GetPackRubyAmount("com.brenmo.game.cooking.quorvo.jambry.ruby1"));
    EXPECT_TRUE(store->Owed().empty());
    EXPECT_FALSE(engine::GameObject::FindByName("StoreCard"));
}

// Levels 1 to 6 are finished first so that winning 1-7 is the newest event when the hub opens. The
// hub gets 8 seconds because the popup comes from the chain, not from a tap.
TEST_F(ShopInHub, TheChainOpensTheStarterPackOnceAfterLevel1_7) {
    Finish(1, 6);
    Won(1, 7, 20);
    OpenHub(8.0);
    auto* popup = engine::FindObjectOfType<StarterPackPanelController>();
    ASSERT_TRUE(popup) << "the chain's starter row opens it";
    EXPECT_GT(engine::PlayerPrefs::GetFloat("starter_pack"), 0.f) << "and stamps its window";
    ASSERT_TRUE(TapShown("CloseBtn", popup->gameObject()->name()));
    Seconds(1);
    EXPECT_TRUE(engine::GameObject::FindByName("Canvas/ShopOffers/StarterPack/StarterPackBtn")->activeSelf())
        << "the icon counts the window down";
}

TEST_F(ShopInHub, ALockedBoosterExplainsItsUnlockOverTheShop) {
    OpenHub();
    HubProviders::OpenShop(2);
    Frames(2);
    // The test only means something while the booster is locked, so this stops it early if the
    // starting save ever unlocks that item.
    ASSERT_FALSE(dc->IsItemUnlocked(100000));
    ASSERT_TRUE(Tap("Canvas/Overlay/ShopPanel/Panel/Frame/TabArea/ItemPanel/Item100000/InfoBtn"));
    Frames(2);
    auto* message = engine::FindObjectOfType<ItemMessagePanel>();
    ASSERT_TRUE(message) << "the hub's message popup opens";
    auto* parent = message->gameObject()->parent();
    // Siblings are drawn in order, so the last child lies on top: with three children under the
    // parent, the message must have index 2.
    EXPECT_EQ(message->gameObject()->GetSiblingIndex(), parent->childCount() - 1) << "drawn over the shop";
}

// The free booster's pointer over the shop, on the level that opens the booster (Double_Coin at
// 1-6): the booster's buy button, tapped at its centre through the hit test, takes the free portion
// and the pointer goes.
TEST_F(ShopInHub, TheFreeBoosterPointerGoesOnAtATapOnTheBoostersButton) {
    // The same number is spelled out in the button's path below, so change the two together.
    constexpr int kDouble = 110000;
    Finish(1, 5);
    OpenHub();
    // The hub opens with five levels finished, and loading 1-6 is what makes that level current.
    // The two checks after it confirm that the booster is open and its free portion still
    // unclaimed, without which no pointer would be expected.
    levels->LoadLevel(1, 6);
    ASSERT_TRUE(dc->IsItemUnlocked(kDouble));
    ASSERT_FALSE(dc->HasClaimFree(kDouble));
    const int before = dc->GetItemQuantity(kDouble);
    HubProviders::OpenShop(2);
    Seconds(0.6);
    ASSERT_TRUE(engine::FindObjectOfType<FreeItemTutorialPanel>());
    auto* buy = Find("Canvas/Overlay/ShopPanel/Panel/Frame/TabArea/ItemPanel/Item110000/BuyBtn");
    ASSERT_TRUE(buy);
    engine::Vec2 c;
    ASSERT_TRUE(engine::Input::ScreenCentre(buy, c));
    // The hit is taken before the tap, because the tap may remove what lay there. It serves only
    // the failure message, which names the element that swallowed the tap.
    const auto hit = engine::Input::Raycast(c);
    // Tapping a screen point instead of a named object lets whatever lies on top receive it, so a
    // pointer that blocked the button would fail the test.
    engine::Input::TapAt(c);
    Seconds(0.5);
    EXPECT_FALSE(engine::FindObjectOfType<FreeItemTutorialPanel>())
        << "the tap at the buy button's centre reached " << (hit.element ? hit.element->Path() : "nothing");
    EXPECT_TRUE(dc->HasClaimFree(kDouble));
    EXPECT_GT(dc->GetItemQuantity(kDouble), before);
}
