// The starter pack's windows as a table over the clock, its popup bought through the store, and
// the remove-ads pack popup with its own back-stack entry.
#include "shop/offers/RemoveAdsPackController.h"
#include "shop/offers/RemoveAdsPackPanel.h"
#include "shop/offers/StarterPackController.h"
#include "shop/offers/StarterPackPanelController.h"
#include "tests/support/Taps.h"
#include "tests/shop/ShopFixture.h"

#include "engine/Preferences.h"
#include "engine/ui/Text.h"

#include <algorithm>

using jambry::StarterPackController;

namespace {

class Offers : public shoptest::ShopTest {
protected:
    double Now() const { return jambry::DataController::NowUtc(); }
    // The cast to float rounds the time, so the value read back can differ from s. Tests that need
    // an exact age have to work from the stored value.
    void Stamp(double s) { engine::PlayerPrefs::SetFloat(StarterPackController::STARTER_PACK_HASH, static_cast<float>(s)); }
};

}  // namespace

TEST_F(Offers, StarterPackWindowsOverTheClock) {
    const double l80 = jambry::IAPPackHelper::GetPackLifeTime(StarterPackController::kPack80);
    const double l90 = jambry::IAPPackHelper::GetPackLifeTime(StarterPackController::kPack90);
    // The ages and countdowns in the table rest on these two lengths: the 80 window runs for 24
    // hours and the 90 window for the 12 hours after it, up to 129600 seconds.
    ASSERT_EQ(l80, 86400);
    ASSERT_EQ(l90, 43200);
    // One icon serves all rows, so each row has to make it calculate again after changing the
    // player's state.
    auto* icon = StarterPackController::Build(canvas, {0, 0}, canvas);
    struct Case {
        const char* what;
        bool passed17;
        bool stamped;
        double since;  // seconds since the stamp
        float paid;
        bool bought;
        bool shown;
        const char* tag;
        const char* countdown;
    };
    // At 100 seconds, 86400 - 100 = 86300 are left, which is 23h 58m 20s. At 90000 the first
    // window is over and 129600 - 90000 = 39600 gives 11h. 130000 lies past both. A player who
    // paid 0.05 still gets the second window and one who paid 0.1 does not. The tags read 50% and
    // 75%, not the 80 and 90 of the pack constants.
    const Case cases[] = {
        {"before level 1-7", false, true, 100, 0, false, false, "", ""},
        {"never stamped", true, false, 0, 0, false, false, "", ""},
        {"80 % window", true, true, 100, 0, false, true, "50%\noff", "23h 58m 20s"},
        {"90 % window of a non-payer", true, true, 90000, 0, false, true, "75%\noff", "11h 0m 0s"},
        {"a tiny payment still gets it", true, true, 90000, 0.05f, false, true, "75%\noff", "11h 0m 0s"},
        {"a payer's icon goes with the 80 % window", true, true, 90000, 0.1f, false, false, "", ""},
        {"both windows over", true, true, 130000, 0, false, false, "", ""},
        {"bought", true, true, 100, 0, true, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dc->SetLevelState(1, 7, c.passed17 ? 1 : 0);
        if (c.stamped) {
            // The stamp is a float preference: the clock is set from the stored value.
            Stamp(Now() - c.since);
            // Moves the clock by the rounding error. If the stored stamp came out 30 seconds late,
            // the clock goes 30 seconds forward; if early, it goes back. The age is then exactly
            // c.since, which the countdown texts need to the second.
            AdvanceClock(engine::PlayerPrefs::GetFloat(StarterPackController::STARTER_PACK_HASH) + c.since - Now());
        } else {
            // A stamp of 0 stands for a player whose offer has not started.
            Stamp(0);
        }
        dc->SetUserIapValue(c.paid);
        engine::PlayerPrefs::SetInt(StarterPackController::kBoughtKey, c.bought ? 1 : 0);
        icon->CalculateTimeAndDisplay();
        Seconds(1.2);
        EXPECT_EQ(icon->starterPackBtn->activeSelf(), c.shown);
        // The texts are compared only while the icon shows, so the hidden rows leave tag and
        // countdown empty.
        if (!c.shown) continue;
        EXPECT_EQ(icon->saleTag->text, c.tag);
        EXPECT_EQ(icon->starterPackCountdown->text, c.countdown);
    }
    EXPECT_EQ(jambry::StarterPackPanelController::CountdownLabel(2 * 3600 + 5 * 60 + 9), "Sale time left:2h 5m 9");
}

TEST_F(Offers, TheStarterPopupSellsThePackOnceAndPopsOnlyItsOwnEntry) {
    dc->SetLevelState(1, 7, 1);
    // A stamp at about the present opens the 80 window, so the icon can be tapped.
    Stamp(std::floor(Now()));
    auto* icon = StarterPackController::Build(canvas, {0, 0}, canvas);
    Frames(2);
    // Rubies and stock are noted before the purchase, because the checks below compare gains and
    // not totals.
    const int ruby = dc->Ruby();
    const auto ids = dc->GetAllItemIds();
    const int firstStock = dc->GetItemQuantity(ids.front());
    // The second tap must neither spawn another popup nor push another entry; the two counts below
    // check both.
    ASSERT_TRUE(testsupport::TapTwice(icon->starterPackBtn.get()));  // the second within 0.5 s
    Frames(2);
    EXPECT_EQ(canvas->GetComponentsInChildren<jambry::StarterPackPanelController>().size(), 1u);
    EXPECT_EQ(ui->StackLenght(), 1);
    // The starter pack's entry now lies under this one, so closing by popping the top would remove
    // RewardPanel.
    ui->PushUitoStack(jambry::UIType::RewardPanel);  // another popup over it
    ASSERT_TRUE(Tap("Canvas/StarterPackPanel/Frame/BuyBtn"));
    EXPECT_EQ(dc->Ruby(), ruby + 200);
    EXPECT_EQ(dc->GetItemQuantity(ids.front()), firstStock + 3);
    EXPECT_TRUE(dc->IsUnlimitedEnergy());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(StarterPackController::kBoughtKey), 1);
    // Read once and checked for the contents as well as the receipt: exactly one delivered receipt
    // for one purchase.
    const auto saved = Saved();
    EXPECT_EQ(saved.ruby, ruby + 200);
    EXPECT_EQ(saved.RemoveAds, 1);
    EXPECT_EQ(saved.deliveredReceipts.size(), 1u);
    EXPECT_EQ(ui->StackLenght(), 1) << "the popup took out its own entry only";
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::RewardPanel);
    // The stack entry is already gone at this point, but the popup object needs the closing time
    // before it is destroyed.
    Seconds(0.5);
    EXPECT_TRUE(canvas->GetComponentsInChildren<jambry::StarterPackPanelController>().empty());
    const auto& done = dc->GetTutorialData();
    EXPECT_NE(std::find(done.begin(), done.end(), 209), done.end()) << "the piggy-bank intro follows the first close";
    // The 80 window is still open by the clock, so it is the purchase that hides the icon.
    EXPECT_FALSE(icon->starterPackBtn->activeSelf());
}

TEST_F(Offers, TheRemoveAdsPackHasItsOwnBackEntryAndSavesWhatItSold) {
    auto* offer = jambry::RemoveAdsPackController::Build(canvas, canvas);
    offer->OpenPackPanel();  // not a tap: the hub's popup chain opens it from code
    Frames(2);
    EXPECT_EQ(ui->StackLenght(), 1);
    EXPECT_EQ(ui->GetCurrentUi(), jambry::UIType::RemoveAdsPackPanel);
    // Taken after the popup opened and before the tap, so the difference is the pack's own ruby
    // amount.
    const int ruby = dc->Ruby();
    ASSERT_TRUE(Tap("Canvas/RemoveAdsPackPanel/Frame/BuyBtn"));
    // Both checks decode the file again, so the flag and the rubies must have reached the save by
    // the end of the tap's two frames.
    EXPECT_EQ(Saved().RemoveAds, 1);
    EXPECT_EQ(Saved().ruby, ruby + jambry::IAPPackHelper::GetPackRubyAmount(jambry::RemoveAdsPackController::kPackId));
    EXPECT_EQ(ui->StackLenght(), 0);
    // Asked without the offer object: once the pack is bought, it is no longer due for display.
    EXPECT_FALSE(jambry::RemoveAdsPackController::ShouldDisplayPack());
}
