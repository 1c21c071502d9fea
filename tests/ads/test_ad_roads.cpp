// The interstitial gate, the two show roads over the mediation wrapper and the ad-network stand-in:
// load retries, rewarded grants, revenue sinks, the remote switch, failures and the show time-out.
#include "ads/AdsController.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "tests/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace jambry;
using adstest::AdsTest;

TEST_F(AdsTest, InterstitialGateConditions) {
    StartAds(false);
    Seconds(1);
    ads->adsFullCondition = AdsFullCondition{1, 5, 1, 0, 2, 30};
    struct Case {
        const char* what;
        int chap, level, type;
        bool expected;
    };
    const Case cases[] = {
        {"chapter 1 below level 5", 1, 4, 1, false},
        {"first level end refused", 1, 5, 1, false},
        {"second level end refused", 1, 6, 1, false},
        {"third level end shows", 1, 7, 1, true},
        {"counter starts again", 2, 1, 1, false},
        {"chapter 2, any id", 2, 1, 1, false},
        {"chapter 2 third end", 2, 1, 1, true},
        {"first pause refused", 3, 1, 0, false},
        {"second pause passes", 3, 1, 0, true},
        {"failure with FailCount 0", 3, 1, 2, true},
        {"any other type: no counter", 3, 1, 7, true},
    };
    for (const auto& c : cases) EXPECT_EQ(ads->CanShowIntersAds(c.chap, c.level, c.type), c.expected) << c.what;

    // The time test: an interstitial road just taken refuses for TimeCheck seconds of game time.
    ads->ShowInterstitial([] {}, "win_panel");
    Frames(2);
    EXPECT_FALSE(ads->CanShowIntersAds(3, 1, 7));
    engine::Time::SetTimeScale(0);
    Seconds(60);  // a paused game does not count
    EXPECT_FALSE(ads->CanShowIntersAds(3, 1, 7));
    engine::Time::SetTimeScale(1);
    Seconds(31);
    EXPECT_TRUE(ads->CanShowIntersAds(3, 1, 7));

    ads->adsFullCondition.PauseCount = -1;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ads->CanShowIntersAds(3, 1, 0));
    EXPECT_EQ(ads->AdsFullConditionPauseCount, 5);

    // Remove-ads, a purchase value at the class threshold, the ad-free slot: refused before the counters.
    ads->adsFullCondition = AdsFullCondition{0, 0, 0, 0, 0, 0};
    dc->SetRemoveAds(1);
    EXPECT_FALSE(ads->CanShowIntersAds(3, 1, 7));
    dc->SetRemoveAds(0);
    engine::PlayerPrefs::SetFloat("user_iap_value", classify->playerClassifyData.moneyThreshold);
    EXPECT_FALSE(ads->CanShowIntersAds(3, 1, 7));
    engine::PlayerPrefs::SetFloat("user_iap_value", 0);
    ads->adsSettings = {AdsSetting{"no_interstitial", 5, 600}};
    ads->adsDataCollection.UpdateAdsCollection(ads->adsSettings);
    ads->OnWatchAdsCompleted("no_interstitial");
    EXPECT_FALSE(ads->CanShowIntersAds(3, 1, 7));
    AdvanceClock(601);
    EXPECT_TRUE(ads->CanShowIntersAds(3, 1, 7));
}

TEST_F(AdsTest, FailedLoadsRetryWithBackOffOnTheScaledClock) {
    network->settings().loadFailures = 1000;
    network->settings().loadLatency = 0;
    StartAds(false);
    std::vector<double> loads;
    int seen = 0;
    auto record = [&] {
        const int n = CountExact("tracking videoReward unit-reward load");
        for (; seen < n; ++seen) loads.push_back(engine::Time::time());
    };
    for (int i = 0; i < 60 * 200; ++i) {
        Frames(1);
        record();
    }
    ASSERT_GE(loads.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 0.1) << "gap " << i;
    EXPECT_EQ(Count("counter 02.First_Rewarded_Load"), 1);  // each funnel step once per run

    // A paused game holds the retry; a success resets the sequence.
    const size_t before = loads.size();
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 60 * 100; ++i) Frames(1);
    record();
    EXPECT_EQ(loads.size(), before);
    engine::Time::SetTimeScale(1);
    network->settings().loadFailures = 0;
    Seconds(65);
    EXPECT_TRUE(wrapper->IsVideoRewardAdsReady());
    EXPECT_EQ(wrapper->retryRewardedVideoAttempt, 0);
}

TEST_F(AdsTest, RewardedVideoGrantsOnlyWhenItsCountdownEndedBeforeClose) {
    StartAds();
    ASSERT_TRUE(wrapper->IsVideoRewardAdsReady());
    int rewards = 0, closes = 0;
    auto show = [&] { ads->ShowVideoReward([&] { ++rewards; }, [&] { ++closes; }, "shop", nullptr, true); };

    show();
    Frames(2);
    ASSERT_NE(network->card(), nullptr);
    EXPECT_TRUE(audio->musicSource->mute);
    Seconds(2);
    ASSERT_TRUE(TapCardClose());
    Frames(1);  // closed early
    Frames(2);
    EXPECT_EQ(closes, 0) << "the close waits a moment for a reward reported late";
    Seconds(BaseMaxAdsController::kCloseWaitSeconds + 0.1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(audio->musicSource->mute);

    Seconds(0.5);  // the next video loads
    show();
    Seconds(network->settings().rewardedLength + 0.5);
    ASSERT_TRUE(engine::Input::Tap("AdCard_REWARDED/Panel/CloseBtn"));  // as a player taps it
    Frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(audio->musicSource->mute);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COUNT_REWARD_ADS"), 2);
    EXPECT_EQ(Count("sdk pause"), 2);
    EXPECT_EQ(Count("sdk resume"), 2);

    // Nothing loaded: the no-video warning, no callback, and the gate's win and failure counters clear.
    network->settings().fill = false;
    Seconds(1);
    ads->AdsFullConditionWinCount = 3;
    ads->ShowVideoReward([&] { ++rewards; }, [&] { ++closes; }, "shop", nullptr, true);
    Frames(2);
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(ads->AdsFullConditionWinCount, 0);
}

TEST_F(AdsTest, OnePaidImpressionReachesTheThreeSinksInOrder) {
    StartAds();
    log.clear();
    ads->ShowInterstitial([] {}, "win_panel");
    Frames(3);
    std::vector<std::string> sinks;
    for (const auto& l : log)
        if (l.rfind("analytics ad_impression", 0) == 0 || l.rfind("revenue ", 0) == 0 ||
            l.rfind("sdk impression", 0) == 0)
            sinks.push_back(l);
    ASSERT_EQ(sinks.size(), 3u);
    EXPECT_EQ(sinks[0],
              "analytics ad_impression ad_platform=AppLovin ad_source=JambryDemo ad_unit_name=unit-inter "
              "ad_format=INTER value=0.0125 currency=USD");
    EXPECT_EQ(sinks[1], "revenue applovin_max_sdk JambryDemo unit-inter 0.0125 USD placement=");
    EXPECT_EQ(sinks[2], fmt::format("sdk impression {} AppLovin JambryDemo INTER 0.0125", dc->GetMaxPassedLevelToInt()));
    EXPECT_TRUE(Has("tracking interstitial unit-inter show_success"));
    EXPECT_TRUE(Has("tracking interstitial unit-inter revenue_paid"));
}

TEST_F(AdsTest, RemoteSwitchOtherThanOneStillEndsTheCallersFlow) {
    StartAds();
    for (const char* value : {"2", " 0 ", "yes"}) {
        remote["show_interstitial"] = value;
        int closed = 0;
        ads->ShowInterstitial([&] { ++closed; }, "win_panel");
        EXPECT_EQ(closed, 1) << value;
        EXPECT_EQ(network->card(), nullptr) << value;
    }
    EXPECT_EQ(ads->interstitialDisplayedCount, 0);

    // Empty is "1": the ad shows, the flow goes on when it closes, the road is counted.
    remote["show_interstitial"] = "";
    int closed = 0;
    ads->ShowInterstitial([&] { ++closed; }, "win_panel");
    Frames(2);
    ASSERT_NE(network->card(), nullptr);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(TapCardClose());
    Frames(1);
    Frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(ads->interstitialDisplayedCount, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ShowRemoveAdsPack"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("COUNT_INTER_ADS"), 1);
}

TEST_F(AdsTest, FailedDisplayAndUnendedShowsCloseForTheCaller) {
    StartAds();
    int closed = 0;
    network->settings().failDisplay = true;
    ads->ShowInterstitial([&] { ++closed; }, "lose_panel");
    Frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(audio->musicSource->mute);
    EXPECT_EQ(Count("sdk resume"), 1);

    // A show that never calls back ends after the real-time time-out, even with the game paused.
    network->settings().failDisplay = false;
    Seconds(0.5);
    ASSERT_TRUE(wrapper->IsInterstitialAdsReady());
    ads->ShowInterstitial([&] { ++closed; }, "lose_panel");
    engine::Time::SetTimeScale(0);
    Seconds(BaseMaxAdsController::kShowTimeout + 1);
    EXPECT_EQ(closed, 2);
    EXPECT_FALSE(audio->musicSource->mute);
    ASSERT_NE(network->card(), nullptr);
    ASSERT_TRUE(TapCardClose());
    Frames(1);  // a late close runs nothing more
    Frames(2);
    EXPECT_EQ(closed, 2);
    engine::Time::SetTimeScale(1);
}

TEST_F(AdsTest, AVideosRewardIsPaidOnceWhetherItComesBeforeOrAfterHiddenOrTheTimeOut) {
    // The network's order, and how long the video runs before it closes by itself.
    struct Row { const char* name; bool afterHidden; double length; };
    const Row rows[] = {
        {"reward, then hidden", false, 5},
        {"hidden, then reward", true, 5},
        {"the time-out, then the reward", false, BaseMaxAdsController::kShowTimeout + 5},
    };
    network->settings().autoComplete = true;
    StartAds();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        network->settings().rewardAfterHidden = r.afterHidden;
        network->settings().rewardedLength = r.length;
        Seconds(1);
        ASSERT_TRUE(wrapper->IsVideoRewardAdsReady());
        std::string heard;  // what the caller hears, in order
        ads->ShowVideoReward([&] { heard += "reward "; }, [&] { heard += "close "; }, "shop", nullptr, true);
        Seconds(r.length + 2);
        EXPECT_EQ(heard, "reward close ") << "the caller hears of the reward before the close";
        Seconds(BaseMaxAdsController::kLateRewardSeconds + 1);
        EXPECT_EQ(heard, "reward close ") << "paid once";
    }
    // A video closed early reports no reward: its close comes once the late window is over, and
    // the next show starts clean.
    network->settings().rewardAfterHidden = true;
    network->settings().rewardedLength = 5;
    int rewards = 0, closes = 0;
    ads->ShowVideoReward([&] { ++rewards; }, [&] { ++closes; }, "shop", nullptr, true);
    Seconds(1);
    ASSERT_NE(network->card(), nullptr);
    ASSERT_TRUE(TapCardClose());
    Frames(2);
    EXPECT_EQ(closes, 0) << "a reward may still come";
    Seconds(BaseMaxAdsController::kLateRewardSeconds + 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(closes, 1);
    // A new show while a close is held for a reward: the first caller hears its close at once.
    Seconds(1);
    ASSERT_TRUE(wrapper->IsVideoRewardAdsReady());
    ads->ShowVideoReward([&] { ++rewards; }, [&] { ++closes; }, "shop", nullptr, true);
    Seconds(1);
    ASSERT_TRUE(TapCardClose());
    Seconds(0.6);  // the next video loads; the close still waits
    ASSERT_EQ(closes, 1);
    ASSERT_TRUE(wrapper->IsVideoRewardAdsReady());
    std::string heard;
    ads->ShowVideoReward([&] { heard += "reward "; }, [&] { heard += "close "; }, "shop", nullptr, true);
    EXPECT_EQ(closes, 2);
    Seconds(network->settings().rewardedLength + 2);
    EXPECT_EQ(heard, "reward close ");
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdsTest, HeadlessCardsCompleteByThemselves) {
    network->settings().autoComplete = true;
    StartAds();
    bool rewarded = false, closed = false;
    ads->ShowVideoReward([&] { rewarded = true; }, [&] { closed = true; }, "quest", nullptr, false);
    Seconds(network->settings().rewardedLength + 0.2);
    EXPECT_TRUE(rewarded);
    EXPECT_TRUE(closed);
    EXPECT_EQ(network->card(), nullptr);
}

}  // namespace
