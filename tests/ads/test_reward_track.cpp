// The rewarded-video reward track: a watched video pays the next step once, the six-hour and
// day resets of the row, an unreadable reset stamp, the step kinds and the row's scroll.
#include "ads/AnalyticsFacades.h"
#include "ads/rewards/AdsRewardBtnController.h"
#include "ads/rewards/AdsRewardController.h"
#include "core/RewardPanelController.h"
#include "core/scenes/MainMenuScene.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ads/AdsFixture.h"
#include "tests/core/RewardPopupTap.h"

#include <gtest/gtest.h>

namespace {

using namespace jambry;
using adstest::AdsTest;

class RewardTrackTest : public AdsTest {
protected:
    RewardTrackTest() {
        StartAds();
        AnalyticsFacades::Add(services);
        dc->SetLevelState(1, 3, 1);  // videos are offered from level 1-3 on
        BuildMainMenuScene(*world().activeScene());
        AdsController::Instance()->adsSettings = {AdsSetting{"ads_reward_daily", 20, 300}};
        AdsController::Instance()->adsDataCollection.UpdateAdsCollection(AdsController::Instance()->adsSettings);
    }
    ~RewardTrackTest() override {
        AdsRewardController::reopen = {};
    }
    AdsRewardController* OpenTrack() {
        auto* t = AdsRewardController::Open();
        Frames(2);
        return t;
    }
    static std::string Now(double offsetSeconds) {
        return AdsRewardController::ToIsoUtc(engine::Clock::UtcNow().AddSeconds(offsetSeconds));
    }
};

TEST_F(RewardTrackTest, AWatchedVideoPaysTheNextStepOnceAndStartsTheCooldown) {
    engine::PlayerPrefs::SetString("LastResetTime", Now(-60));
    auto* track = OpenTrack();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(AdsRewardController::Open(), nullptr);  // one at a time
    Seconds(1.1);
    ASSERT_TRUE(track->watchBtn->interactable);
    int reopened = 0;
    AdsRewardController::reopen = [&] { ++reopened; };
    const int rubies = dc->Ruby(), gold = dc->Gold();

    ASSERT_TRUE(testsupport::TapOn(track->watchBtn->gameObject()));
    Frames(2);
    ASSERT_NE(network->card(), nullptr);
    ASSERT_TRUE(TapCardClose());
    Frames(1);  // closed early: nothing is paid, nothing counted
    Seconds(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("received_ads_progress"), 0);
    EXPECT_EQ(dc->VideoRewardDuration(), 0);
    // The watch button is live again once the next video is in, in this same opening: a tap on
    // it shows that video, closed early too.
    Seconds(1.1);
    EXPECT_TRUE(track->watchBtn->interactable);
    ASSERT_TRUE(testsupport::TapOn(track->watchBtn->gameObject()));
    Frames(2);
    ASSERT_NE(network->card(), nullptr) << "the watch button shows a video again";
    ASSERT_TRUE(TapCardClose());
    Seconds(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("received_ads_progress"), 0);
    // Closed and opened again, the track offers the video anew.
    Seconds(1.1);
    ASSERT_TRUE(testsupport::TapOn(testsupport::ShownNamed(track->gameObject(), "CloseBtn")));
    Seconds(1);
    track = OpenTrack();
    ASSERT_NE(track, nullptr);
    Seconds(1.1);
    ASSERT_TRUE(track->watchBtn->interactable);

    ASSERT_TRUE(testsupport::TapOn(track->watchBtn->gameObject()));
    Seconds(network->settings().rewardedLength + 0.2);
    ASSERT_TRUE(TapCardClose());
    Frames(1);
    Seconds(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("received_ads_progress"), 1);
    EXPECT_EQ(dc->VideoRewardDuration() > 0, true);
    EXPECT_LE(dc->VideoRewardDuration(), 300);
    EXPECT_EQ(AdsController::Instance()->adsDataCollection.GetAdsDataByName("ads_reward_daily")->adsCount, 1);
    EXPECT_TRUE(Has("sdk ads_log " + std::to_string(dc->GetMaxPassedLevelToInt()) + " 2 claim_free_ruby"));
    EXPECT_TRUE(Has("analytics Ad_click source=claim_free_ruby"));

    // The reward popup pays step 1 on its claim, and its close reopens the track.
    auto* reward = engine::FindObjectOfType<RewardPanelController>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(testsupport::TapClaim(reward));
    Seconds(2);
    EXPECT_EQ(reopened, 1);
    const auto& first = dc->adsRewardData.AdsReward.at(0);
    if (first.ItemID == 100500) {
        EXPECT_EQ(dc->Ruby(), rubies + first.Quantity);
    } else if (first.ItemID == 100400) {
        EXPECT_EQ(dc->Gold(), gold + first.Quantity);
    }

    // A claim while the cool-down runs does nothing.
    auto* again = OpenTrack();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->watchBtn->interactable);
    EXPECT_TRUE(testsupport::TapOn(again->watchBtn->gameObject()));  // the dimmed button takes the tap
    Frames(2);
    EXPECT_EQ(network->card(), nullptr);
}

TEST_F(RewardTrackTest, RowResetsAfterSixHoursOnANewDayAndAfterABadStamp) {
    const int today = engine::Clock::Now().DayOfYear();
    engine::PlayerPrefs::SetInt("ads_reward_day", today);
    engine::PlayerPrefs::SetInt("received_ads_progress", 5);
    engine::PlayerPrefs::SetString("LastResetTime", Now(-(6 * 3600 - 20)));
    auto* track = OpenTrack();
    EXPECT_EQ(track->receivedAdsProgress, 5);
    EXPECT_EQ(track->txt_TimeRelax->text, "00:00:20");
    AdvanceClock(20);
    Seconds(21);  // the countdown runs out and checks again
    EXPECT_EQ(engine::PlayerPrefs::GetInt("received_ads_progress"), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastResetTime"), Now(0));
    track->OnClose();
    Seconds(1);

    // A stamp that does not read starts a new window now and is rewritten; the steps stay.
    engine::PlayerPrefs::SetInt("received_ads_progress", 7);
    engine::PlayerPrefs::SetString("LastResetTime", "27/12/2026 09:00:00 PM");
    track = OpenTrack();
    EXPECT_EQ(track->receivedAdsProgress, 7);
    EXPECT_EQ(engine::PlayerPrefs::GetString("LastResetTime"), Now(0));
    EXPECT_EQ(track->txt_TimeRelax->text, "06:00:00");
    track->OnClose();
    Seconds(1);

    // A new local day clears the steps even inside the six hours.
    engine::PlayerPrefs::SetInt("ads_reward_day", today - 1);
    engine::PlayerPrefs::SetInt("received_ads_progress", 4);
    track = OpenTrack();
    EXPECT_EQ(track->receivedAdsProgress, 0);
}

TEST_F(RewardTrackTest, BuyAllPaysEveryStepLeftInOneClaim) {
    engine::PlayerPrefs::SetInt("ads_reward_day", engine::Clock::Now().DayOfYear());
    engine::PlayerPrefs::SetInt("received_ads_progress", 3);
    engine::PlayerPrefs::SetString("LastResetTime", Now(-60));
    auto* track = OpenTrack();
    int gold = 0, rubies = 0;
    const auto& steps = dc->adsRewardData.AdsReward;
    for (size_t i = 3; i < steps.size() && i < 20; ++i) {
        if (steps[i].ItemID == 100400) gold += steps[i].Quantity;
        if (steps[i].ItemID == 100500) rubies += steps[i].Quantity;
    }
    const int gold0 = dc->Gold(), rubies0 = dc->Ruby();
    int reopened = 0;
    AdsRewardController::reopen = [&] { ++reopened; };
    track->BuyAll();  // not a tap: the grant that follows the purchase, called by the store's completion
    EXPECT_EQ(engine::PlayerPrefs::GetInt("received_ads_progress"), 20);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ads_reward_progress"), 20);
    Seconds(0.6);  // the track closes itself, uncovering the reward popup
    ASSERT_TRUE(testsupport::TapClaim(engine::FindObjectOfType<RewardPanelController>()));
    Seconds(2);
    EXPECT_EQ(dc->Gold(), gold0 + gold);
    EXPECT_EQ(dc->Ruby(), rubies0 + rubies);
    EXPECT_EQ(reopened, 1);
    track = OpenTrack();  // all taken: both buttons off
    EXPECT_FALSE(track->watchBtn->interactable);
    EXPECT_FALSE(track->iapBtn->interactable);
}

TEST(RewardTrackSteps, KindsScrollAndFormat) {
    testsupport::TempDir dir;
    engine::World world;
    auto* obj = engine::GameObject::Create("Step");
    auto* step = obj->AddComponent<AdsRewardBtnController>();
    step->Init(999, 7, false, 3);
    EXPECT_EQ(step->itemId, 100400);
    EXPECT_EQ(step->goldQuantity, 100);
    step->Init(100600, 30, true, 1);
    EXPECT_EQ(step->time, 30);
    step->Init(120000, 2, false, 1);
    EXPECT_EQ(step->itemQuantity, 2);

    auto* root = AdsRewardController::Template()(nullptr);
    auto* track = root->GetComponent<AdsRewardController>();
    ASSERT_EQ(track->AdsRewardPanel.size(), 20u);
    EXPECT_FALSE(track->ScrollTarget(3).has_value());
    const float x1 = track->AdsRewardPanel[1]->gameObject()->transform().localPosition.x;
    const float x16 = track->AdsRewardPanel[16]->gameObject()->transform().localPosition.x;
    EXPECT_FLOAT_EQ(*track->ScrollTarget(4), x1 / (220 * 20 - 900));
    EXPECT_FLOAT_EQ(*track->ScrollTarget(20), std::min(1.0f, x16 / (220 * 20 - 900)));
    EXPECT_EQ(AdsRewardController::FormatTime(26 * 3600 + 61), "26:01:01");
    EXPECT_FALSE(AdsRewardController::ParseIsoUtc("2026-02-31T00:00:00Z").has_value());
    EXPECT_TRUE(AdsRewardController::ParseIsoUtc("2026-02-28T23:59:59Z").has_value());
}

}  // namespace
