// The hub's shop popup driven by taps: its tabs and their one back-stack entry, a ruby pack bought
// through the store button (granted once, saved with its receipt, the overlay gone), a cancelled
// or failed purchase granting nothing, boosters for rubies with the one free portion and their
// info tips, and the remove-ads tile saving what it sold.
#include "shop/packs/IAPTransactionStatus.h"
#include "engine/Localization.h"
#include "engine/Input.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopController.h"
#include "tests/support/Taps.h"
#include "tests/shop/ShopFixture.h"

#include "engine/ui/Text.h"

using jambry::ShopController;
using platform::StoreAnswer;

namespace {

class ShopPanel : public shoptest::ShopTest {
protected:
    ShopPanel() {
        shop = jambry::ShopBuilder::Build(canvas);
        Frames(1);
    }
    ShopController* shop = nullptr;
};

}  // namespace

TEST_F(ShopPanel, TabsSwitchUnderOneBackStackEntryAndCloseOnce) {
    shop->OpenShopPanel(ShopController::kPackagesTab);
    Frames(2);
    EXPECT_EQ(ui->StackLenght(), 1);
    EXPECT_TRUE(shop->packagePanel->activeSelf());
    ASSERT_TRUE(Tap("Canvas/ShopPanel/Panel/Frame/RubiesTab"));
    EXPECT_FALSE(shop->packagePanel->activeSelf());
    ASSERT_TRUE(shop->rubyPanel);
    EXPECT_TRUE(shop->rubyPanel->activeSelf());
    ASSERT_TRUE(Tap("Canvas/ShopPanel/Panel/Frame/BoostersTab"));
    EXPECT_TRUE(shop->itemPanel->activeSelf());
    EXPECT_FALSE(shop->rubyPanel->activeSelf());
    EXPECT_EQ(ui->StackLenght(), 1) << "tab changes push nothing";

    ui->PushUitoStack(jambry::UIType::RewardPanel);  // a popup opened over the shop by someone else
    ASSERT_TRUE(testsupport::TapTwice(engine::GameObject::FindByName("Canvas/ShopPanel/Panel/Frame/CloseBtn")));  // the second while closing
    Frames(1);
    EXPECT_EQ(ui->StackLenght(), 1) << "the shop pops its own entry once";
    Seconds(0.5);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
    EXPECT_FALSE(shop->rubyPanel) << "the ruby tab goes with the closing";
    shop->OnHide();  // not a tap: the closed shop shows nothing to tap; a stray close from code
    EXPECT_EQ(ui->StackLenght(), 1) << "a closed shop pops nothing";
}

TEST_F(ShopPanel, ARubyPackIsGrantedOnceAndSavedWithItsReceipt) {
    const std::string id = shoptest::kPrefix + "ruby1";
    const int rubies = jambry::IAPPackHelper::GetPackRubyAmount(id);
    ASSERT_GT(rubies, 0);
    const int start = dc->Ruby();
    shop->OpenShopPanel(ShopController::kRubiesTab);
    Frames(2);
    ASSERT_TRUE(Tap("Canvas/ShopPanel/Panel/Frame/TabArea/RubyPanel/Ruby1/BuyBtn"));
    EXPECT_EQ(dc->Ruby(), start + rubies);
    EXPECT_EQ(dc->RemoveAds(), 1) << "every purchase removes ads";
    EXPECT_GT(dc->UserIapValue(), 0.9f);
    const auto saved = Saved();
    EXPECT_EQ(saved.ruby, start + rubies);
    EXPECT_EQ(saved.RemoveAds, 1);
    ASSERT_EQ(saved.deliveredReceipts.size(), 1u);
    EXPECT_TRUE(store->Owed().empty());
    EXPECT_TRUE(shop->IsPurchasedInapp());
    // A confirmation says so, lets taps through and goes by itself.
    auto* status = jambry::IAPTransactionStatus::instance();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->shown());
    EXPECT_EQ(status->transactionStatus->text, engine::Localization::Get("iap_done"));
    for (auto* o = engine::Input::Raycast({540, 960}).element; o; o = o->parent())
        EXPECT_NE(o, status->gameObject()) << "the confirmation takes the taps";
    Seconds(2.1);
    EXPECT_FALSE(status->shown());

    // A kill after the save and before the store heard of the delivery: the store still owes the
    // receipt at the next start, and the save already holds it, so nothing is granted again.
    const auto receipts = data.path() / platform::LocalStore::kReceiptsFile;
    std::string text = engine::Files::ReadAll(receipts).value_or("");
    const auto at = text.find("\"delivered\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 11, "\"completed\"");
    ASSERT_TRUE(engine::Files::WriteAtomic(receipts, text));
    OpenStore(StoreAnswer::Approve);
    EXPECT_EQ(dc->Ruby(), start + rubies);
    EXPECT_TRUE(store->Owed().empty()) << "the owed receipt is confirmed";
}

TEST_F(ShopPanel, CancelledAndFailedPurchasesGrantNothingAndShowTheReason) {
    const int start = dc->Ruby();
    for (auto [answer, reason] : {std::pair{StoreAnswer::Cancel, platform::PurchaseFailureReason::UserCancelled},
                                  std::pair{StoreAnswer::Fail, platform::PurchaseFailureReason::PaymentDeclined}}) {
        SCOPED_TRACE(static_cast<int>(reason));
        store->SetAnswer(answer);
        shop->OpenShopPanel(ShopController::kRubiesTab);
        Frames(2);
        ASSERT_TRUE(Tap("Canvas/ShopPanel/Panel/Frame/TabArea/RubyPanel/Ruby2/BuyBtn"));
        EXPECT_EQ(dc->Ruby(), start);
        EXPECT_EQ(dc->RemoveAds(), 0);
        auto* status = jambry::IAPTransactionStatus::instance();
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->shown());
        EXPECT_NE(status->buyStatus->text.find(jambry::IAPTransactionStatus::ReasonText(reason)), std::string::npos);
        EXPECT_EQ(status->buyStatus->text.find(platform::PurchaseFailureReasonName(reason)), std::string::npos)
            << "the store's own name of the reason";
        Seconds(7.5);
        EXPECT_FALSE(status->shown()) << "the failure closes itself after 7 s";
        ASSERT_TRUE(Tap("Canvas/ShopPanel/Panel/Frame/CloseBtn"));
        Seconds(0.5);
    }
    EXPECT_TRUE(Saved().deliveredReceipts.empty());
}

TEST_F(ShopPanel, BoostersCostRubiesAfterOneFreePortion) {
    const int item = dc->GetAllItemIds().front();
    if (const auto* def = dc->itemsData.GetItemDataById(item)) {
        auto [chapter, level] = def->GetUnlockCondition();
        dc->SetLevelState(chapter, level - 1, 1);  // the level before its unlock level is passed
    }
    const int cost = dc->GetItemCost(item);
    ASSERT_GT(cost, 0);
    dc->SetRuby(cost);
    const int stock = dc->GetItemQuantity(item);
    shop->OpenShopPanel(ShopController::kBoostersTab);
    Frames(2);
    const std::string buy = "Canvas/ShopPanel/Panel/Frame/TabArea/ItemPanel/Item" + std::to_string(item) + "/BuyBtn";
    ASSERT_TRUE(dc->IsItemUnlocked(item));
    ASSERT_TRUE(Tap(buy));
    EXPECT_EQ(dc->GetItemQuantity(item), stock + 3);
    EXPECT_EQ(dc->Ruby(), cost) << "the first portion is free";
    EXPECT_TRUE(dc->HasClaimFree(item));
    ASSERT_TRUE(Tap(buy));
    EXPECT_EQ(dc->GetItemQuantity(item), stock + 6);
    EXPECT_EQ(dc->Ruby(), 0);
    ASSERT_TRUE(Tap(buy));
    EXPECT_EQ(dc->GetItemQuantity(item), stock + 6) << "too few rubies buy nothing";
    EXPECT_TRUE(shop->rubyPanel && shop->rubyPanel->activeSelf()) << "and switch to the ruby tab";
    EXPECT_EQ(Saved().ruby, 0);
}

// The booster tab sells only for rubies: once each free portion is taken, a player without rubies
// gets nothing from any tile (the ice cream, made by its truck, has no ruby price and no tile).
TEST_F(ShopPanel, NoBoosterIsSoldForNothing) {
    for (int item : dc->GetAllItemIds())
        if (const auto* def = dc->itemsData.GetItemDataById(item)) {
            auto [chapter, level] = def->GetUnlockCondition();
            for (int c = 1; c <= chapter; ++c)
                for (int id = 1; id <= (c < chapter ? 30 : level - 1); ++id) dc->SetLevelState(c, id, 1);
        }
    dc->SetRuby(0);
    shop->OpenShopPanel(ShopController::kBoostersTab);
    Frames(2);
    int tiles = 0;
    for (int item : dc->GetAllItemIds()) {
        const std::string buy = "Canvas/ShopPanel/Panel/Frame/TabArea/ItemPanel/Item" + std::to_string(item) + "/BuyBtn";
        if (!canvas->Find(buy.substr(7))) continue;
        ++tiles;
        ASSERT_TRUE(dc->IsItemUnlocked(item)) << item;
        const int stock = dc->GetItemQuantity(item);
        for (int i = 0; i < 3; ++i) {
            if (!Tap(buy)) break;  // a tap with too few rubies moves to the ruby tab
            Frames(1);
            shop->OpenShopPanel(ShopController::kBoostersTab);
            Frames(2);
        }
        EXPECT_LE(dc->GetItemQuantity(item), stock + 3) << "booster " << item << " sold for nothing";
    }
    EXPECT_GE(tiles, 8);
    EXPECT_FALSE(canvas->Find("ShopPanel/Panel/Frame/TabArea/ItemPanel/Item102000")) << "the truck makes the ice cream";
    EXPECT_EQ(dc->Ruby(), 0);
}

TEST_F(ShopPanel, TheRemoveAdsTileSavesTheFlagAndHides) {
    shop->OpenShopPanel(ShopController::kPackagesTab);
    Frames(2);
    ASSERT_TRUE(Tap("Canvas/ShopPanel/Panel/Frame/TabArea/PackagePanel/RemoveAds/BuyBtn"));
    EXPECT_EQ(Saved().RemoveAds, 1);
    Seconds(0.3);
    EXPECT_FALSE(canvas->Find("ShopPanel/Panel/Frame/TabArea/PackagePanel/RemoveAds")->activeSelf());
}

TEST_F(ShopPanel, AnUnlockedBoostersInfoShowsItsTipUntilTheNextTap) {
    const auto ids = dc->GetAllItemIds();
    ASSERT_GE(ids.size(), 2u);
    const int item = ids.front();
    if (const auto* def = dc->itemsData.GetItemDataById(item)) {
        auto [chapter, level] = def->GetUnlockCondition();
        dc->SetLevelState(chapter, level - 1, 1);
    }
    ASSERT_TRUE(dc->IsItemUnlocked(item));
    shop->OpenShopPanel(ShopController::kBoostersTab);
    Frames(2);
    const std::string tile = "Canvas/ShopPanel/Panel/Frame/TabArea/ItemPanel/Item" + std::to_string(item);
    engine::GameObject* tip = canvas->Find(tile.substr(7) + "/Tooltip");
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->activeSelf());
    ASSERT_TRUE(Tap(tile + "/InfoBtn"));
    Frames(1);
    EXPECT_TRUE(tip->activeSelf()) << "the tap that opened it leaves it open";
    auto* text = tip->Find("Text") ? tip->Find("Text")->GetComponent<engine::Text>() : nullptr;
    ASSERT_TRUE(text);
    EXPECT_FALSE(text->text.empty());
    ASSERT_TRUE(Tap("Canvas/ShopPanel/Panel/Frame/BoostersTab"));
    Frames(1);
    EXPECT_FALSE(tip->activeSelf()) << "the next tap closes it";

    // A locked booster's info button says how it unlocks instead.
    const int locked = ids.back();
    ASSERT_FALSE(dc->IsItemUnlocked(locked));
    const std::string lockedTile = "Canvas/ShopPanel/Panel/Frame/TabArea/ItemPanel/Item" + std::to_string(locked);
    ASSERT_TRUE(Tap(lockedTile + "/InfoBtn"));
    Frames(1);
    auto* lockedTip = canvas->Find(lockedTile.substr(7) + "/Tooltip");
    ASSERT_TRUE(lockedTip);
    EXPECT_FALSE(lockedTip->activeSelf());
}
