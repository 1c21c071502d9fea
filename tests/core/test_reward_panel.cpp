// The shared reward popup of the hub: rows, claim, doubling by video, back key, re-use.
#include "core/AudioController.h"
#include "core/EnergyController.h"
#include "core/PopupLinks.h"
#include "core/RewardItemController.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "tests/core/DataFixture.h"
#include "tests/core/RewardPopupTap.h"

#include <gtest/gtest.h>

namespace {

using jambry::PopupLinks;
using jambry::RewardItemController;
using jambry::RewardPanelController;
using jambry::UIType;

// Plays the shared reward popup inside the real main menu scene: a test opens it with Init, taps
// its buttons or presses the back key, then checks the player data, the save file, the popup stack
// and the rows. The PopupLinks callbacks write what they receive into the fixture's vectors, so
// the order and wording of the events can be compared as plain strings. Input, row removal and the
// delayed video payout need engine time, which is why Frames or Seconds stands between an action
// and its check.
class RewardPanelTest : public coretest::DataTest {
protected:
    RewardPanelTest() {
        ui = services->AddComponent<jambry::UIController>();
        services->AddComponent<jambry::AudioController>();
        LoadFresh();
        engine::SceneManager::Register("MainMenu", jambry::BuildMainMenuScene);
        engine::SceneManager::LoadScene("MainMenu");
        Frames(2);
        panel = engine::FindObjectOfType<RewardPanelController>();
        // Joins the arguments as currency, value and item, so 100, "gold" and "reward" are kept as
        // "gold:100:reward".
        PopupLinks::logEventEarn = [this](int v, const std::string& c, const std::string& item) {
            earns.push_back(c + ":" + std::to_string(v) + ":" + item);
        };
        // The leading number is dropped here; the amount that is kept is the last argument.
        PopupLinks::logResourceEarn = [this](int, const std::string& c, const std::string& source, int amount) {
            resources.push_back(c + ":" + std::to_string(amount) + ":" + source);
        };
        PopupLinks::logEventAds = [this](const std::string& state, const std::string& source) {
            ads.push_back(state + ":" + source);
        };
    }
    // The links hold lambdas that capture this fixture, so they must be cleared before it goes
    // away.
    ~RewardPanelTest() override { PopupLinks::Clear(); }

    // The back key answered for the popup, as the hub screen does, then pressed.
    void PressBack() {
        // The predicate answers for RewardPanel alone; with another popup on top of the stack it
        // returns false.
        ui->SetBackKeyScreen({.owner = panel, .handles = [](UIType k) { return k == UIType::RewardPanel; }});
        ui->SetCanBack(true);
        engine::Input::PressBack();
        Frames(1);
    }
    // A failed ASSERT returns from this helper but not from the test that called it, so the checks
    // after the call still run and may fail as well.
    void TapClaim() {
        ASSERT_TRUE(testsupport::TapClaim(panel));
        Frames(1);
    }

    // Walks goList in order, so rows[0] is the first reward shown. Rows that are gone or already
    // marked for destruction are skipped, because a marked row can stay in the list for a while.
    std::vector<RewardItemController*> Rows() const {
        std::vector<RewardItemController*> rows;
        for (auto& r : panel->goList)
            if (r && !r->destroyRequested()) rows.push_back(r->GetComponent<RewardItemController>());
        return rows;
    }
    // Decodes the file on disk rather than asking dc, which proves that a claim was saved and not
    // just applied in memory. Both results are dereferenced unchecked, so a readable save must
    // exist.
    int SavedGold() { return jambry::DataController::DecodeSave(*engine::Files::ReadAll(SavePath()))->gold; }
    // Plays the part of the ad service. The callbacks run at once inside the show call, earned
    // before closed; with pays false only closed runs, as when a viewer leaves the video early.
    void VideoReady(bool pays) {
        PopupLinks::isRewardVideoAdsReady = [] { return true; };
        PopupLinks::showVideoReward = [this, pays](std::function<void()> earned, std::function<void()> closed,
                                                   const std::string& place, engine::GameObject*, bool) {
            videoPlaces.push_back(place);
            if (pays) earned();
            closed();
        };
        PopupLinks::onWatchAdsCompleted = [this](const std::string& name) { watched.push_back(name); };
    }

    jambry::UIController* ui = nullptr;
    RewardPanelController* panel = nullptr;
    std::vector<std::string> earns, resources, ads, videoPlaces, watched;
};

TEST_F(RewardPanelTest, PlainClaimGrantsOnceSavesAndCloses) {
    ASSERT_NE(panel, nullptr);
    int gold = dc->Gold();
    int boosters = dc->GetItemQuantity(100000);
    // Gives 100 gold, nothing for the second amount, 30 minutes of unlimited energy and two of
    // item 100000. The zero amount makes no row, which leaves three.
    panel->Init(100, 0, 30, {100000}, {2}, false, "", nullptr);
    EXPECT_EQ(ui->GetCurrentUi(), UIType::RewardPanel);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->itemId, 100400);
    EXPECT_EQ(rows[0]->itemQuantityTxt->text, "100");
    EXPECT_EQ(rows[1]->itemId, 100600);
    // Sprites are picked through GetItemIndex: 100600 maps to index 2 and 100000 to index 5.
    EXPECT_EQ(rows[1]->itemImage->sprite, rows[1]->itemSprites[2]);
    EXPECT_EQ(rows[2]->itemImage->sprite, rows[2]->itemSprites[5]);
    EXPECT_TRUE(panel->claimBtn->activeSelf());
    EXPECT_FALSE(panel->videoRewardBtn->activeSelf());
    EXPECT_TRUE(ads.empty());

    // The position is taken while the button still shows, so the later tap can aim at the same
    // spot once the popup is closing.
    const auto claimAt = testsupport::CentreOf(panel->claimBtn.get());
    ASSERT_TRUE(engine::Input::Tap("Canvas/RewardPopup/Panel/ClaimBtn"));
    Frames(1);
    EXPECT_EQ(dc->Gold(), gold + 100);
    EXPECT_EQ(SavedGold(), gold + 100);
    EXPECT_EQ(dc->GetItemQuantity(100000), boosters + 2);
    // Init takes minutes and the player data counts seconds: 30 becomes 1800.
    EXPECT_EQ(dc->UnlimitedEnergyDuration(), 30 * 60);
    EXPECT_EQ(earns, std::vector<std::string>{"gold:100:reward"});
    EXPECT_EQ(resources.size(), 2u);
    // The stack entry is gone one frame after the claim, while the panel object itself is checked
    // 0.3 seconds later, when its closing has ended.
    EXPECT_EQ(ui->StackLenght(), 0);
    EXPECT_TRUE(Rows().empty());

    engine::Input::TapAt(claimAt);  // a second claim does nothing
    Frames(1);
    PressBack();  // nor does the back key on a claimed popup
    EXPECT_EQ(dc->Gold(), gold + 100);
    Seconds(0.3);
    EXPECT_FALSE(panel->rewardPanel->activeSelf());
}

TEST_F(RewardPanelTest, PaidVideoDoublesAfterATenthOfASecond) {
    VideoReady(true);
    int gold = dc->Gold();
    // With the video flag set, claim1Btn takes the place of claimBtn beside the video button.
    panel->Init(100, 0, 30, {100000}, {2}, true, "Quest_Panel", nullptr);
    EXPECT_TRUE(panel->videoRewardBtn->activeSelf());
    EXPECT_TRUE(panel->claim1Btn->activeSelf());
    EXPECT_FALSE(panel->claimBtn->activeSelf());
    // The source is logged in lower case here, while onWatchAdsCompleted below receives
    // "Quest_Panel" as it was passed in.
    EXPECT_EQ(ads, std::vector<std::string>{"ads_show:quest_panel"});

    ASSERT_TRUE(testsupport::TapOn(panel->videoRewardBtn.get()));
    Frames(1);
    EXPECT_EQ(videoPlaces, std::vector<std::string>{"reward_panel"});
    // The video has already paid out, yet one frame later the gold is unchanged, because the
    // doubled claim waits a tenth of a second. The 0.2 seconds below step past that wait.
    EXPECT_EQ(dc->Gold(), gold);
    Seconds(0.2);
    // Both kinds of reward double: 100 gold becomes 200 and 30 minutes of energy become 60.
    EXPECT_EQ(dc->Gold(), gold + 200);
    EXPECT_EQ(dc->UnlimitedEnergyDuration(), 60 * 60);
    EXPECT_EQ(watched, std::vector<std::string>{"Quest_Panel"});
    EXPECT_FALSE(panel->canClaimReward);
}

TEST_F(RewardPanelTest, ClosedVideoWithoutPayOutChangesNothing) {
    VideoReady(false);
    int gold = dc->Gold();
    panel->Init(50, 0, 0, {}, {}, true, "x", nullptr);
    ASSERT_TRUE(testsupport::TapOn(panel->videoRewardBtn.get()));
    Seconds(0.5);
    EXPECT_EQ(dc->Gold(), gold);
    // Without a payout the set stays claimable, so the back key below can still grant it, once and
    // undoubled: 50 gold.
    EXPECT_TRUE(panel->canClaimReward);
    PressBack();  // single amounts
    EXPECT_EQ(dc->Gold(), gold + 50);
}

TEST_F(RewardPanelTest, ReInitOverAnOpenSetReplacesItsRowsAndStackEntry) {
    bool firstClosed = false;
    panel->Init(10, 0, 0, {100000, 100100}, {1, 1}, false, "", [&] { firstClosed = true; });
    EXPECT_EQ(Rows().size(), 3u);
    // The second set has an item without an amount: it counts 0.
    panel->Init(0, 5, 0, {100200, 100300}, {4}, false, "", nullptr);
    Frames(1);
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The second amount, 5 here, is shown under id 100500; with the two items that makes three
    // rows again.
    EXPECT_EQ(rows[0]->itemId, 100500);
    EXPECT_EQ(rows[2]->itemId, 100300);
    EXPECT_EQ(rows[2]->itemQuantityTxt->text, "0");
    // Rows() leaves out rows marked for destruction, so the layer's own child count shows that the
    // first set's objects are really gone after the frame.
    EXPECT_EQ(panel->rewardLayer->childCount(), 3);
    // Opening over an open popup must not push a second entry, or one claim would leave a stale
    // one behind.
    EXPECT_EQ(ui->StackLenght(), 1);
    int seconds = dc->GetItemQuantity(100200);
    TapClaim();
    EXPECT_EQ(dc->GetItemQuantity(100200), seconds + 4);
    EXPECT_EQ(ui->StackLenght(), 0);
    // The first set's close callback is dropped with that set; it runs neither at the replacement
    // nor at the second set's claim.
    EXPECT_FALSE(firstClosed);
}

TEST_F(RewardPanelTest, MaximumEnergySkinAndFlyingIconCap) {
    // Starting low shows that item 121212 also refills the energy: it goes from 2 to the new
    // maximum of 8.
    dc->gameData.energy = 2;
    panel->Init(0, 0, 0, {121212, 310000}, {1, 1}, false, "", nullptr);
    TapClaim();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MAX_ENERGY"), 8);
    EXPECT_EQ(dc->Energy(), 8);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showoff_skin"), 1);
    EXPECT_EQ(engine::FindObjectOfType<jambry::EnergyController>()->energyCount->text, "8");

    std::vector<int> seven{100000, 100100, 100200, 100300, 101000, 110000, 120000};
    Seconds(0.3);  // the first set's popup gone
    panel->Init(100, 0, 0, seven, std::vector<int>(7, 1), false, "", nullptr);
    TapClaim();
    int flying = 0;
    // The flying icons are siblings of the panel object, not its children. Seven items were
    // claimed, but five icons is the limit.
    for (auto* go : panel->gameObject()->parent()->children())
        if (go->name() == "FlyIcon_icon_item") ++flying;
    EXPECT_EQ(flying, 5);
}

TEST(RewardItemIndex, IconTable) {
    // The last pair is an unknown id, which falls back to index 0, the same icon as 100400.
    std::pair<int, int> table[] = {{100400, 0}, {100500, 1}, {100600, 2}, {102000, 3}, {101000, 4}, {100000, 5},
                                   {110000, 6}, {120000, 7}, {130000, 8}, {100100, 9}, {100200, 10}, {100300, 11},
                                   {121212, 12}, {310000, 13}, {100700, 14}, {100800, 15}, {100900, 16}, {4242, 0}};
    for (auto [id, index] : table) EXPECT_EQ(RewardItemController::GetItemIndex(id), index) << id;
}

}  // namespace
