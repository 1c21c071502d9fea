// The ice-cream truck over hours of clock time: the first timer, claims capped at the stock of 15,
// the full state, time spent away, and the ruby upgrades.
#include "engine/Clock.h"
#include "hub/truck/IceCreamController.h"
#include "hub/truck/IceCreamPanelController.h"
#include "hub/truck/IceCreamTruckBuilder.h"
#include "tests/hub/HubPanelFixture.h"

using namespace jambry;

namespace {

constexpr int kIce = IceCreamController::ItemId;

class TruckTest : public hubtest::HubPanelTest {
protected:
    TruckTest() {
        engine::Clock::SetSource([this] { return start_ + static_cast<std::int64_t>(clockSeconds * 1e7); });
        for (int id = 1; id <= 10; ++id) dc->SetLevelState(1, id, 3);
        dc->SetLevelState(2, 1, 1);
    }
    ~TruckTest() override { engine::Clock::ResetSource(); }
    IceCreamController* Build() {
        auto* truck = IceCreamTruckBuilder::Build(canvas, canvas);
        Frames(2);
        return truck;
    }
    // Real time passes for the hub and the clock alike.
    void Pass(double seconds) {
        for (double s = 0; s < seconds; s += 1) {
            clockSeconds += 1;
            Seconds(1);
        }
    }
    void SetStock(int n) { dc->AddItem(kIce, n - dc->GetItemQuantity(kIce)); }
    double clockSeconds = 0;
    std::int64_t start_ = engine::Clock::UtcNow().ticks;
};

TEST_F(TruckTest, TheBatchIsCappedAtTheStockOfFifteen) {
    struct Case {
        int level, stock, amount;
    };
    for (const Case c : {Case{0, 0, 3}, Case{0, 13, 2}, Case{3, 0, 10}, Case{4, 0, 15}, Case{4, 5, 10}, Case{2, 15, 0}, Case{2, 20, 0}})
        EXPECT_EQ(IceCreamController::ClaimAmount(c.level, c.stock), c.amount) << c.level << " " << c.stock;
}

TEST_F(TruckTest, TheFirstTimerRunsHalfAnHourThenAClaimRestartsItAtThreeHours) {
    ASSERT_TRUE(dc->IsItemUnlocked(kIce));
    SetStock(13);
    auto* truck = Build();
    EXPECT_TRUE(truck->iceCreamButton->activeSelf());
    EXPECT_NEAR(dc->IceCreamDuration(), 1800, 2);
    EXPECT_TRUE(truck->BtnClaimOff->activeSelf());
    Pass(1801);
    EXPECT_EQ(dc->IceCreamDuration(), 0);
    EXPECT_TRUE(truck->BtnClaimOn->activeSelf());
    EXPECT_TRUE(truck->notification->activeSelf());
    EXPECT_EQ(truck->txtClaim->text, "2");
    truck->OnBtnClaimClick();
    EXPECT_EQ(dc->GetItemQuantity(kIce), 15);
    EXPECT_EQ(truck->txtTimeDisPlay->text, "03:00:00");
    EXPECT_EQ(truck->txtIceCream1->text, "15/15");
    EXPECT_EQ(dc->IceCreamDuration(), 10800);
}

TEST_F(TruckTest, AFullStockShowsFullWithoutBadgeOrClaim) {
    SetStock(15);
    dc->SetIceCreamDuration(0);
    auto* truck = Build();
    EXPECT_TRUE(truck->BtnFull->activeSelf());
    EXPECT_FALSE(truck->BtnClaimOn->activeSelf());
    EXPECT_FALSE(truck->notification->activeSelf());
}

TEST_F(TruckTest, TimeAwayFromTheHubCountsAtTheNextVisit) {
    auto* first = Build();
    first->OnBtnClaimClick();  // 3 hours left
    engine::Destroy(first->gameObject());
    Frames(1);
    clockSeconds += 2 * 3600;  // the game is closed for two hours
    Build();
    EXPECT_NEAR(dc->IceCreamDuration(), 3600, 2);
}

TEST_F(TruckTest, UpgradesCostRubiesUpToTheMaximum) {
    auto* truck = Build();
    dc->SetRuby(40);
    truck->OnBtnUpgradeClick();
    EXPECT_EQ(dc->IceCreamTimeLevel(), 0);
    EXPECT_EQ(shopTabs, std::vector<int>{3});
    dc->SetRuby(50 + 70 + 100 + 150);
    for (int i = 0; i < 5; ++i) truck->OnBtnUpgradeClick();
    EXPECT_EQ(dc->IceCreamTimeLevel(), 4);
    EXPECT_EQ(dc->Ruby(), 0);
    EXPECT_FLOAT_EQ(truck->imgProgressBar->fillAmount(), 1.0f);
    EXPECT_TRUE(truck->Panel1Max->activeSelf());
    EXPECT_FALSE(truck->Panel1Upgrade->activeSelf());
    Seconds(5);
    EXPECT_EQ(truck->truckImage->sprite, "ice_cream_truck_5");
}

}  // namespace
