// The in-level ruby popup: the two cards of the player's class, a card bought through the store
// (granted, saved) closing the popup with only its own back-stack entry.
#include "shop/panel/BuyRubyBtnController.h"
#include "shop/panel/GamePlayBuyRuby.h"
#include "shop/panel/ShopBuilder.h"
#include "tests/shop/ShopFixture.h"

namespace {

class BuyRubyInLevel : public shoptest::ShopTest {};

}  // namespace

TEST_F(BuyRubyInLevel, ShowsTheClassCardsAndClosesWithItsOwnEntry) {
    dc->SetUserIapValue(1.0f);  // class 3
    // With this entry already there, the length check at the end tells apart popping one entry
    // from clearing the stack.
    ui->PushUitoStack(jambry::UIType::BuyItemPanel);  // the booster popup that opened it
    auto* obj = engine::Instantiate(jambry::GamePlayBuyRuby::Template(), canvas);
    ui->SetUIBuyRuby(obj->GetComponent<jambry::GamePlayBuyRuby>());
    Frames(2);
    auto* popup = obj->GetComponent<jambry::GamePlayBuyRuby>();
    // Each array holds one card per class, 0 to 4, and only index 3 may be on in both.
    for (int cls = 0; cls < 5; ++cls) {
        EXPECT_EQ(popup->firstPacks[static_cast<std::size_t>(cls)]->activeSelf(), cls == 3);
        EXPECT_EQ(popup->secondPacks[static_cast<std::size_t>(cls)]->activeSelf(), cls == 3);
    }
    // The id of the first class 3 product gives the expected amount, so the test follows the pack
    // data instead of a fixed number. The ruby count is read before the tap for the same reason.
    const std::string id = jambry::ShopBuilder::RubyProducts(3)[0];
    const int ruby = dc->Ruby();
    ASSERT_TRUE(Tap("Canvas/GamePlayBuyRuby/Layer0/Frame/FirstPack3/BuyBtn"));
    // Compared with the save file, not with memory, so a grant that was not written fails here.
    EXPECT_EQ(Saved().ruby, ruby + jambry::IAPPackHelper::GetPackRubyAmount(id));
    EXPECT_EQ(ui->StackLenght(), 1);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::BuyItemPanel) << "the booster popup's entry stays";
    EXPECT_FALSE(canvas->Find("GamePlayBuyRuby"));
}

TEST_F(BuyRubyInLevel, WithTheFullShopSwitchedOnItOpensTheLevelsShopInstead) {
    // With this flag set, the same popup template is spawned, but it gives way to ShopGamePlay
    // within the two frames below.
    dc->isShopGamePlay = 1;
    std::vector<std::string> places;
    // Other user properties are passed over, so they can't upset the comparison of places further
    // down. The link captures a local by reference; the fixture's destructor drops it through
    // ShopLinks::Clear.
    jambry::ShopLinks::setUserProperty = [&](const std::string& name, const std::string& value) {
        if (name == "inapp_type") places.push_back(value);
    };
    auto* obj = engine::Instantiate(jambry::GamePlayBuyRuby::Template(), canvas);
    ui->SetUIBuyRuby(obj->GetComponent<jambry::GamePlayBuyRuby>());
    Frames(2);
    EXPECT_FALSE(canvas->Find("GamePlayBuyRuby"));
    auto* shop = canvas->Find("ShopGamePlay");
    ASSERT_TRUE(shop);
    EXPECT_TRUE(shop->activeSelf());
    // The shop opens on the packages, which is why the rubies tab has to be tapped before a ruby
    // card can be bought.
    EXPECT_TRUE(canvas->Find("ShopGamePlay/Panel/Frame/TabArea/PackagePanel")->activeSelf());
    EXPECT_EQ(ui->StackLenght(), 0) << "the level's shop has no back-stack entry";
    ASSERT_TRUE(Tap("Canvas/ShopGamePlay/Panel/Frame/RubiesTab"));
    const int ruby = dc->Ruby();
    ASSERT_TRUE(Tap("Canvas/ShopGamePlay/Panel/Frame/TabArea/RubyPanel/Ruby1/BuyBtn"));
    EXPECT_GT(dc->Ruby(), ruby);
    // The whole vector is compared, so a second report or another place name would fail as well.
    EXPECT_EQ(places, std::vector<std::string>{"shop_full_ingame"});
    ASSERT_TRUE(Tap("Canvas/ShopGamePlay/Panel/Frame/CloseBtn"));
    // The pointer is read after the close, so the shop has to be switched off here and not
    // destroyed.
    EXPECT_FALSE(shop->activeSelf());
}
