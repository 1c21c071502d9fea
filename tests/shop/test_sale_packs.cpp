// The rotating sale packs as a table over the clock for a paying player: chain 1's origin and
// discounts, then chain 2's, the cycle starting again; a bought chain dropping its discounts; no
// sale at all for class 0 or without windows; and the sale popup bought through the store.
#include "shop/offers/PackPanelController.h"
#include "shop/offers/PacksLogicController.h"
#include "tests/support/Taps.h"
#include "tests/shop/ShopFixture.h"

#include "engine/Preferences.h"

using jambry::PacksLogicController;

namespace {

class SalePacks : public shoptest::ShopTest {
protected:
    SalePacks() {
        dc->SetUserIapValue(1.0f);  // class 3: a payer below the money threshold
        logic = PacksLogicController::Build(canvas, {0, 0}, canvas);
    }
    // The hub starts again after the given seconds.
    int Visit(double after) {
        AdvanceClock(after);
        logic->SetUp();
        return logic->activePackIndex;
    }
    // The pack icon shown in the hub (the full price's or the sale's), if any.
    engine::GameObject* ShownIcon() const {
        for (const auto& icon : logic->packIcons)
            if (icon && icon->activeInHierarchy()) return icon.get();
        return nullptr;
    }
    PacksLogicController* logic = nullptr;
    const std::string chain1 = shoptest::kPrefix + "salepack21";
    const std::string chain2 = shoptest::kPrefix + "salepack22";
};

}  // namespace

TEST_F(SalePacks, WindowsRotateChainByChainAndTheCycleStartsAgain) {
    ASSERT_EQ(classify->GetPlayerClassifyLevel(), 3);
    ASSERT_DOUBLE_EQ(logic->GetPackCycleTime(), 2 * 86400.0 + 4 * 43200.0);
    // (seconds since the last visit, pack on sale, its index); stamps are float preferences, so
    // each step leaves the window it ends by more than their rounding.
    const struct {
        double after;
        std::string pack;
        int index;
    } steps[] = {
        {0, chain1, 0},           {86500, chain1 + "s1", 1}, {43300, chain1 + "s2", 2}, {43300, chain2, 3},
        {86500, chain2 + "s1", 4}, {43300, chain2 + "s2", 5}, {43300, chain1, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.pack);
        EXPECT_EQ(Visit(s.after), s.index);
        EXPECT_EQ(logic->activePack, s.pack);
        EXPECT_TRUE(logic->saleIcon->activeSelf());
        EXPECT_EQ(logic->packIcons[0]->activeSelf(), s.index % 3 == 0);
        EXPECT_EQ(logic->packIcons[1]->activeSelf(), s.index % 3 != 0);
    }
}

TEST_F(SalePacks, ABoughtChainOffersOnlyItsOriginPack) {
    engine::PlayerPrefs::SetInt(chain1, 1);
    EXPECT_DOUBLE_EQ(logic->GetPackCycleTime(), 2 * 86400.0 + 2 * 43200.0);
    EXPECT_EQ(Visit(0), 0);
    EXPECT_EQ(Visit(86500), 3) << "chain 2 follows at once";
    EXPECT_EQ(Visit(86500), 4);
}

TEST_F(SalePacks, NoSaleForClassZeroOrWithoutWindows) {
    dc->SetUserIapValue(0);
    ASSERT_EQ(classify->GetPlayerClassifyLevel(), 0);
    EXPECT_EQ(Visit(0), -1);
    EXPECT_FALSE(logic->saleIcon->activeSelf());
    EXPECT_FALSE(PacksLogicController::SaleDue());
    EXPECT_FALSE(ShownIcon()) << "no icon to tap";
    logic->OnClickOpenPackPanel();  // and the opener refuses on its own as well
    Frames(2);
    EXPECT_TRUE(canvas->GetComponentsInChildren<jambry::PackPanelController>().empty());

    // A payer whose table gives the sale packs no window: nothing on sale, and no popup opens.
    dc->SetUserIapValue(1.0f);
    remote["iap_packs"] = R"({"packs":[{"id":")" + chain1 + R"(","price":9.99,"lifeTime":0}]})";
    EXPECT_EQ(Visit(0), -1);
    EXPECT_FALSE(ShownIcon()) << "no icon to tap";
    logic->OnClickOpenPackPanel();  // not a tap: no icon shows; the opener refuses on its own
    Frames(2);
    EXPECT_TRUE(canvas->GetComponentsInChildren<jambry::PackPanelController>().empty());
}

TEST_F(SalePacks, TheSalePopupSellsThePackOnSale) {
    ASSERT_EQ(Visit(0), 0);
    ASSERT_TRUE(testsupport::TapOn(ShownIcon()));
    Frames(2);
    ASSERT_EQ(canvas->GetComponentsInChildren<jambry::PackPanelController>().size(), 1u);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::SalePackPanel);
    const int ruby = dc->Ruby();
    ASSERT_TRUE(Tap("Canvas/SalePackPanel/Frame/BuyBtn"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(chain1), 1);
    const auto saved = Saved();
    EXPECT_EQ(saved.ruby, ruby + jambry::IAPPackHelper::GetPackRubyAmount(chain1));
    EXPECT_EQ(saved.RemoveAds, 1);
    EXPECT_TRUE(dc->IsUnlimitedEnergy());
    EXPECT_EQ(ui->StackLenght(), 0);
    Seconds(0.5);
    EXPECT_TRUE(canvas->GetComponentsInChildren<jambry::PackPanelController>().empty());
    EXPECT_NE(jambry::PackPanelController::CountdownLabel(3725).find("1h 2m 5s"), std::string::npos);
}
