// The ad code's mediation wrapper over its ad-network stand-in, with the SDK's links in place: a
// full rewarded and interstitial cycle writes its "ads_tracking" events into the SDK's queue.
#include "engine/Input.h"
#include "sdk/VarkelAdLinks.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/VarkelCore.h"
#include "tests/ads/AdsFixture.h"

#include <gtest/gtest.h>

namespace jambry::sdktest {
namespace {

class SdkAdLifecycleTest : public adstest::AdsTest {
protected:
    SdkAdLifecycleTest() {
        // No client: its sender would take the events out of the queue; the writers queue them alone.
        VarkelClientCore::ResetStatics();
        VarkelCore::ResetInstance();
        VarkelAdLinks::Register();
    }
    ~SdkAdLifecycleTest() override {
        VarkelClientCore::ResetStatics();
        VarkelCore::ResetInstance();
    }
    // "adType type" of the queued "ads_tracking" events, drained.
    std::vector<std::string> Tracked() {
        std::vector<std::string> out;
        EventItem e;
        while (VarkelClientCore::requestQueue().TryDequeue(e)) {
            if (e.eventName != "ads_tracking") continue;
            std::string type, step;
            for (const auto& p : *e.parameters) {
                if (p.name == "adType") type = p.value;
                if (p.name == "type") step = p.value;
                if (p.name == "adPlatform") {
                    EXPECT_EQ(p.value, "Applovin");
                }
            }
            out.push_back(type + " " + step);
        }
        return out;
    }
};

// The steps of one kind, in order.
std::vector<std::string> Of(const std::vector<std::string>& all, const std::string& type) {
    std::vector<std::string> out;
    for (const auto& s : all)
        if (s.rfind(type + " ", 0) == 0) out.push_back(s.substr(type.size() + 1));
    return out;
}

TEST_F(SdkAdLifecycleTest, AFullRewardedAndInterstitialCycleIsTracked) {
    StartAds();
    int rewards = 0, closes = 0;
    ads->ShowVideoReward([&] { ++rewards; }, [&] { ++closes; }, "shop", nullptr, true);
    Seconds(network->settings().rewardedLength + 0.5);
    ASSERT_TRUE(engine::Input::Tap("AdCard_REWARDED/Panel/CloseBtn"));
    Frames(2);
    ASSERT_EQ(rewards, 1);
    ads->ShowInterstitial([&] { ++closes; }, "win_panel");
    Frames(2);
    ASSERT_NE(network->card(), nullptr);
    ASSERT_TRUE(TapCardClose());
    Frames(1);
    Seconds(0.5);
    EXPECT_EQ(closes, 2);

    // Loaded, shown, paid; the next one asked for as the shown one goes, then hidden.
    const auto all = Tracked();
    const std::vector<std::string> cycle{"load", "load_success", "show_success", "revenue_paid", "load", "hidden", "load_success"};
    EXPECT_EQ(Of(all, "videoReward"), cycle);
    EXPECT_EQ(Of(all, "interstitial"), cycle);
}

}  // namespace
}  // namespace jambry::sdktest
