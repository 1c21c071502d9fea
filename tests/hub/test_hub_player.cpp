// The tap-only test player in the hub: from the restaurant map it opens the restaurant, buys the
// upgrades the detail panel's badges call affordable (stations and ingredients, gold only), and
// uses the ice-cream truck through its tutorials and claims, all by taps on what shows.
#include "core/RestaurantData.h"
#include "tests/hub/HubFixture.h"
#include "tests/support/kitchen/HubPlayer.h"

#include <gtest/gtest.h>

using namespace jambry;

namespace {

class HubPlayerTest : public hubtest::HubTest {
protected:
    void SetUp() override {
        dc->GetTutorialData().push_back(202);
        dc->GetTutorialData().push_back(203);  // the upgrade tabs are open
        Finish(1, 10, 3);
        dc->currentChapter = 1;
    }
    // Runs the hub with the player for that many seconds of play.
    void Run(testsupport::HubPlayer& player, double seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            player.Step();
            Frames(1);
        }
    }
    int LevelSum(bool machines) const {
        int sum = 0;
        const RestaurantData* r = dc->GetRestaurantById(1);
        if (machines)
            for (const auto& m : r->machines) sum += dc->GetMachineLevel(m.id);
        else
            for (const auto& i : r->ingredients) sum += dc->GetIngredientLevel(i.id);
        return sum;
    }
};

TEST_F(HubPlayerTest, ItBuysTheAffordableUpgradesWithGoldAndClaimsTheTruck) {
    Finish(1, 15, 3);
    dc->SetLevelState(2, 1, 1);  // the truck comes after level 2-1
    dc->SetGold(4000);
    dc->SetRuby(30);
    dc->SetIceCreamDuration(0);
    const int stock = dc->GetItemQuantity(102000);
    const int machines = LevelSum(true), ingredients = LevelSum(false);
    ASSERT_TRUE(OpenHub());
    testsupport::HubPlayer player({.play = false, .upgrade = true, .truck = true});
    Run(player, 60);
    EXPECT_GT(LevelSum(true), machines);
    EXPECT_GT(LevelSum(false), ingredients);
    EXPECT_GE(player.upgrades(), 2);
    EXPECT_EQ(dc->Ruby(), 30);  // gold only
    EXPECT_GE(dc->Gold(), 0);
    // The truck: its claim tutorial claims at once, then its upgrade tutorial shows the upgrade popup.
    EXPECT_GE(player.claims(), 1);
    EXPECT_GT(dc->GetItemQuantity(102000), stock);
    EXPECT_EQ(player.plays(), 0);
    // Nothing is left open but the restaurant's level list.
    EXPECT_TRUE(testsupport::HubPlayer::FindActive("LevelMapPanel"));
    EXPECT_FALSE(testsupport::HubPlayer::FindActive("IceCreamPanel0"));
    EXPECT_FALSE(testsupport::HubPlayer::FindActive("MachineUpgrade"));
    EXPECT_FALSE(testsupport::HubPlayer::FindActive("IngredientUpgrade"));
}

TEST_F(HubPlayerTest, WithoutGoldItLeavesTheTabsAndPlays) {
    dc->SetGold(0);
    dc->SetRuby(500);
    dc->SetEnergy(5);
    ASSERT_TRUE(OpenHub());
    testsupport::HubPlayer player({.upgrade = true});
    Run(player, 20);
    EXPECT_EQ(player.upgrades(), 0);
    EXPECT_EQ(dc->Ruby(), 500);  // the ruby top-up is never paid
    EXPECT_GE(player.plays(), 1);
}

}  // namespace
