// The ice-cream truck over hours of clock time: the first timer, claims capped at the stock of 15,
// the full state, time spent away, the ruby upgrades, the two tutorials and the truck's looks.
#include "engine/Clock.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "hub/truck/IceCreamController.h"
#include "hub/truck/IceCreamPanelController.h"
#include "hub/truck/IceCreamTruckBuilder.h"
#include "tests/hub/HubPanelFixture.h"
#include "tests/support/Taps.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <algorithm>

using namespace jambry;

namespace {

constexpr int kIce = IceCreamController::ItemId;

class TruckTest : public hubtest::HubPanelTest {
protected:
    TruckTest() {
        engine::Clock::SetSource([this] { return start_ + static_cast<std::int64_t>(clockSeconds * 1e7); });
        // The new player's timer was stamped by the real clock while the fixture was built, which
        // on a busy machine can be seconds before start_: it starts on the test's clock instead.
        dc->SetIceCreamTimeStamp(DataController::NowUtc());
        for (int id = 1; id <= 10; ++id) dc->SetLevelState(1, id, 3);
        dc->SetLevelState(2, 1, 1);
    }
    ~TruckTest() override { engine::Clock::ResetSource(); }
    IceCreamController* Build() {
        auto* truck = IceCreamTruckBuilder::Build(canvas, canvas);
        Seconds(0.3);  // the truck starts a quarter second after its scene
        return truck;
    }
    // Real time passes for the hub and the clock alike.
    void Pass(double seconds) {
        for (double s = 0; s < seconds; s += 1) {
            clockSeconds += 1;
            Seconds(1);
        }
    }
    static engine::GameObject* Find(const std::string& name) { return testsupport::HubPlayer::FindActive(name); }
    bool Recorded(int id) const {
        const auto& t = dc->GetTutorialData();
        return std::find(t.begin(), t.end(), id) != t.end();
    }
    void SetStock(int n) { dc->AddItem(kIce, n - dc->GetItemQuantity(kIce)); }
    // Both tutorials seen before.
    void SkipTutorials() {
        dc->GetTutorialData().push_back(IceCreamController::ClaimTutorial);
        dc->GetTutorialData().push_back(IceCreamController::UpgradeTutorial);
    }
    // Taps the truck on the map and lets its popup open.
    void OpenTruck(IceCreamController* truck) {
        ASSERT_TRUE(testsupport::TapOn(truck->iceCreamButton.get()));
        Seconds(0.5);
    }
    // Taps the shown control of that name (a popup's button, a tutorial's) through the hit test.
    void TapNamed(const std::string& name) {
        ASSERT_TRUE(testsupport::TapOn(Find(name))) << name;
        Frames(2);
    }
    // The claim of the first opening, as its tutorial makes it: the truck opened, then its button.
    void ClaimByTutorial(IceCreamController* truck) {
        OpenTruck(truck);
        ASSERT_TRUE(Find("IceCreamClaimTutorial"));
        TapNamed("TutorialBtn");
    }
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

TEST_F(TruckTest, TheTruckShowsAQuarterSecondAfterItsSceneStarts) {
    auto* truck = IceCreamTruckBuilder::Build(canvas, canvas);
    Seconds(0.2);
    EXPECT_FALSE(truck->iceCreamButton->activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(truck->iceCreamButton->activeSelf());
}

TEST_F(TruckTest, TheFirstTimerRunsHalfAnHourThenAClaimRestartsItAtThreeHours) {
    ASSERT_TRUE(dc->IsItemUnlocked(kIce));
    SetStock(13);
    SkipTutorials();
    auto* truck = Build();
    EXPECT_TRUE(truck->iceCreamButton->activeSelf());
    EXPECT_NEAR(dc->IceCreamDuration(), 1800, 2);
    OpenTruck(truck);
    EXPECT_TRUE(truck->BtnClaimOff->activeSelf());
    Pass(1801);
    EXPECT_EQ(dc->IceCreamDuration(), 0);
    EXPECT_TRUE(truck->BtnClaimOn->activeSelf());
    EXPECT_TRUE(truck->notification->activeSelf());
    EXPECT_EQ(truck->txtClaim->text, "2");
    TapNamed("BtnClaimOn");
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
    dc->GetTutorialData().push_back(IceCreamController::UpgradeTutorial);
    auto* first = Build();
    ClaimByTutorial(first);  // 3 hours left
    engine::Destroy(first->gameObject());
    Frames(1);
    clockSeconds += 2 * 3600;  // the game is closed for two hours
    Build();
    EXPECT_NEAR(dc->IceCreamDuration(), 3600, 2);
}

TEST_F(TruckTest, AClockFarAheadEndsTheTimerWithoutOverflowAndOneSetBackCountsNoTime) {
    dc->GetTutorialData().push_back(IceCreamController::UpgradeTutorial);
    auto* first = Build();
    ClaimByTutorial(first);  // 3 hours left
    engine::Destroy(first->gameObject());
    Frames(1);
    // Set back a day: no time passes, the timer keeps what it had.
    clockSeconds -= 86400;
    auto* back = Build();
    EXPECT_NEAR(dc->IceCreamDuration(), 3 * 3600, 2);
    engine::Destroy(back->gameObject());
    Frames(1);
    // From 2099 on more seconds pass than an int holds: the timer simply ends.
    start_ = engine::DateTime::FromYmd(2100, 1, 1).ticks;
    clockSeconds = 0;
    Build();
    Pass(2);
    EXPECT_EQ(dc->IceCreamDuration(), 0);
}

TEST_F(TruckTest, UpgradesCostRubiesUpToTheMaximum) {
    SkipTutorials();
    auto* truck = Build();
    dc->SetRuby(40);
    OpenTruck(truck);
    TapNamed("UpgradeBtn");
    Seconds(0.5);
    const auto upgradeAt = testsupport::CentreOf(truck->Panel1Upgrade.get());
    TapNamed("Panel1Upgrade");
    EXPECT_EQ(dc->IceCreamTimeLevel(), 0);
    EXPECT_EQ(shopTabs, std::vector<int>{3});
    dc->SetRuby(50 + 70 + 100 + 150);
    for (int i = 0; i < 5; ++i) {  // the fifth finds the maximum where the button was
        engine::Input::TapAt(upgradeAt);
        Frames(2);
    }
    EXPECT_EQ(dc->IceCreamTimeLevel(), 4);
    EXPECT_EQ(dc->Ruby(), 0);
    EXPECT_FLOAT_EQ(truck->imgProgressBar->fillAmount(), 1.0f);
    EXPECT_TRUE(truck->Panel1Max->activeSelf());
    EXPECT_FALSE(truck->Panel1Upgrade->activeSelf());
    Seconds(5);
    EXPECT_EQ(truck->iceCreamCar->skinName(), "5");
    EXPECT_EQ(truck->iceCreamCar->gameObject()->GetComponent<engine::Image>()->sprite, "ice_cream_truck_5");
}

TEST_F(TruckTest, TheFirstOpeningClaimsAtOnceAndTheFirstClaimLeadsToTheUpgrade) {
    SetStock(0);
    auto* truck = Build();
    ASSERT_GT(dc->IceCreamDuration(), 0);  // the timer still runs: the tutorial's claim does not wait
    ASSERT_TRUE(testsupport::TapOn(truck->iceCreamButton.get()));
    Seconds(0.1);
    EXPECT_FALSE(Find("IceCreamClaimTutorial"));
    Seconds(0.3);
    auto* claim = Find("IceCreamClaimTutorial");
    ASSERT_TRUE(claim);
    EXPECT_TRUE(Recorded(IceCreamController::ClaimTutorial));
    auto* button = claim->GetComponentInChildren<engine::Button>();
    ASSERT_TRUE(button);
    ASSERT_TRUE(testsupport::TapTwice(button->gameObject()));  // the second, before the copy goes, claims nothing more
    Frames(2);
    EXPECT_EQ(dc->GetItemQuantity(kIce), 3);
    EXPECT_EQ(dc->IceCreamDuration(), 10800);
    EXPECT_FALSE(Find("IceCreamClaimTutorial"));
    // The first claim shows the upgrade tutorial, whose button opens the upgrade popup.
    auto* upgrade = Find("IceCreamUpgradeTutorial");
    ASSERT_TRUE(upgrade);
    EXPECT_TRUE(Recorded(IceCreamController::UpgradeTutorial));
    ASSERT_TRUE(testsupport::TapOn(upgrade->GetComponentInChildren<engine::Button>()->gameObject()));
    Frames(2);
    EXPECT_FALSE(Find("IceCreamUpgradeTutorial"));
    EXPECT_TRUE(truck->Panel1->gameObject()->activeSelf());
    // Neither shows again, the next batch claimed included.
    ASSERT_TRUE(testsupport::TapOn(truck->Panel1->gameObject()->Find("Frame/CloseBtn")));
    Seconds(0.5);
    ASSERT_TRUE(testsupport::TapOn(truck->Panel0->gameObject()->Find("Frame/CloseBtn")));
    Seconds(0.5);
    dc->SetIceCreamDuration(0);
    OpenTruck(truck);
    TapNamed("BtnClaimOn");
    EXPECT_FALSE(Find("IceCreamClaimTutorial"));
    EXPECT_FALSE(Find("IceCreamUpgradeTutorial"));
}

TEST_F(TruckTest, TheStoredUpgradeTutorialFlagCountsAsDone) {
    engine::PlayerPrefs::SetInt("has_display_icecream_upgrade_tut", 1);
    auto* truck = Build();
    ClaimByTutorial(truck);
    EXPECT_TRUE(Recorded(IceCreamController::UpgradeTutorial));
    EXPECT_FALSE(Find("IceCreamUpgradeTutorial"));
}

TEST_F(TruckTest, TheVendorIdlesThroughItsPosesAndTheTruckWearsItsLevel) {
    dc->SetIceCreamTimeLevel(2);
    auto* truck = Build();
    truck->InitIceCreamTruck();  // initialising again starts no second cycle
    EXPECT_EQ(truck->iceCreamCar->skinName(), "3");
    EXPECT_EQ(truck->iceCreamCar->gameObject()->GetComponent<engine::Image>()->sprite, "ice_cream_truck_3");
    auto* vendor = truck->iceCreamHuman.get();
    ASSERT_TRUE(vendor);
    auto* picture = vendor->gameObject()->GetComponent<engine::Image>();
    std::string last = vendor->CurrentAnimationName();
    EXPECT_EQ(last, "idle");
    std::vector<std::pair<double, std::string>> changes;
    for (int step = 1; step <= 300; ++step) {  // 30 s in steps of 0.1 s
        Seconds(0.1);
        const std::string now = vendor->CurrentAnimationName();
        if (now != last) changes.push_back({step * 0.1, now});
        last = now;
        if (now == "idle2") {
            EXPECT_EQ(picture->sprite, "ice_cream_vendor_wave");
        } else if (now == "idle3") {
            EXPECT_EQ(picture->sprite, "ice_cream_vendor_cone");
        }
    }
    ASSERT_GE(changes.size(), 4u);
    EXPECT_LE(changes.size(), 8u);  // one cycle: every pose holds 4 to 7 s
    EXPECT_GE(changes[0].first, 3.9);
    EXPECT_LE(changes[0].first, 7.2);
    for (size_t i = 0; i < changes.size(); ++i) {
        if (i % 2 == 0) {
            EXPECT_TRUE(changes[i].second == "idle2" || changes[i].second == "idle3") << changes[i].second;
        } else {
            EXPECT_EQ(changes[i].second, "idle");
        }
        if (i > 0) {
            EXPECT_GE(changes[i].first - changes[i - 1].first, 3.9);
        }
    }
}

}  // namespace
