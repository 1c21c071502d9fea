// The remote-configuration reader: its start-up sequence (wait, dependency check, defaults, fetch,
// activation, consent, SDK start, automatic Play) and its getters with their fallbacks.
#include "core/FirebaseServiceController.h"
#include "core/LoginController.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "tests/core/StartupFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using jambry::FirebaseServiceController;
using jambry::ServiceLinks;

// Loads the start scene with a fake remote service and follows the reader's start-up frame by
// frame. The fake is told what to serve and how to fail, and it counts checks, fetches,
// activations and resets; the recorders note the frames of the SDK start and of Play, so that
// their order can be compared. Values for a whole start-up go into served before LoadStart, while
// the getter tests write straight into active and load no scene.
class RemoteReader : public coretest::StartupTest {
protected:
    RemoteReader() { LinkRecorders(); }
    // Kept apart from the constructor so that tests which call NewRun in a loop can set the
    // recorders again before each start.
    void LinkRecorders() {
        ServiceLinks::startSdk = [this](bool development) {
            sdkFrame = engine::Time::frameCount();
            sdkDevelopment = development;
        };
        ServiceLinks::funnelLog = [this](const std::string&, int, const std::string& action, const std::string&,
                                         const std::string&, const std::string&) {
            // Other funnel events pass through the same link and are ignored; the frame of the
            // Play press is all that matters here.
            if (action == "Press playbutton") playFrames.push_back(engine::Time::frameCount());
        };
        ServiceLinks::showConsent = [this](const jambry::RemoteCMPData& d) { consentTypes.push_back(d.type); };
    }

    // Empty means that the SDK was not started, which a plain frame number could not tell apart
    // from a start in frame 0.
    std::optional<long long> sdkFrame;
    bool sdkDevelopment = false;
    std::vector<long long> playFrames;
    std::vector<int> consentTypes;
};

TEST_F(RemoteReader, WaitsThenFetchesFreshAndPressesPlayOneFrameAfterTheSdkStart) {
    LoadStart();
    // Ten frames stay below the 0.2 second wait; the next ten bring the total to about 0.33
    // seconds and so past it.
    Frames(10);  // 0.17 s
    EXPECT_EQ(remote->dependencyChecks, 0) << "the check waits 0.2 s of real time";
    Frames(10);
    EXPECT_EQ(remote->dependencyChecks, 1);
    Frames(10);
    // There is exactly one fetch, and its allowed age of 0 means that no cached values are
    // accepted.
    EXPECT_EQ(remote->fetchAges, std::vector<double>{0.0});
    EXPECT_EQ(remote->activations, 1);
    ASSERT_TRUE(FirebaseServiceController::instance);
    EXPECT_TRUE(FirebaseServiceController::instance->hasCompleteInitFirebase);
    ASSERT_TRUE(sdkFrame);
    EXPECT_FALSE(sdkDevelopment);
    ASSERT_EQ(playFrames.size(), 1u);
    // Play must follow the SDK start by one frame; in the same frame the two numbers would be
    // equal.
    EXPECT_EQ(playFrames[0], *sdkFrame + 1);
    EXPECT_TRUE(RunUntilScene("Restaurant1_1"));
    EXPECT_EQ(playFrames.size(), 1u) << "Play runs once per start";
}

TEST_F(RemoteReader, ResetsTheDefaultsOnlyWhenTheAppVersionChanged) {
    struct Run {
        std::optional<std::string> stored;
        bool resets;
    };
    // The running app counts as 2.4.0: a missing stored version and an older one both reset the
    // defaults, and an equal one leaves them.
    for (const Run& r : std::vector<Run>{{std::nullopt, true}, {"2.3.9", true}, {"2.4.0", false}}) {
        SCOPED_TRACE(r.stored.value_or("absent"));
        NewRun();
        engine::PlayerPrefs::DeleteKey(FirebaseServiceController::FB_CACHE);
        if (r.stored) engine::PlayerPrefs::SetString(FirebaseServiceController::FB_CACHE, *r.stored);
        // The counter is not assumed to start from 0 in each round, so the difference is what gets
        // compared.
        const int before = remote->defaultsResets;
        LoadStart();
        Frames(30);
        EXPECT_EQ(remote->defaultsResets - before, r.resets ? 1 : 0);
        // The current version is stored in all three cases, so the next start finds a match.
        EXPECT_EQ(engine::PlayerPrefs::GetString(FirebaseServiceController::FB_CACHE), "2.4.0");
    }
}

TEST_F(RemoteReader, FailedDependencyCheckLogsAndWaitsForThePlayer) {
    remote->dependency = platform::DependencyStatus::UnavailableOther;
    engine::Log::Capture log;
    LoadStart();
    // Two seconds are far more than the normal sequence needs, so the empty records below mean
    // that it stopped and is not merely late.
    Frames(120);
    EXPECT_TRUE(log.Contains("dependencies"));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(remote->fetchAges.empty());
    EXPECT_TRUE(playFrames.empty());
    EXPECT_FALSE(sdkFrame);
    EXPECT_EQ(ActiveScene(), "Start");
    // No player data is written until Play is pressed.
    EXPECT_FALSE(engine::Files::Exists(SavePath()));

    // The manual press works without the remote service, so a failed check costs the automatic
    // Play but not the game.
    ASSERT_TRUE(engine::Input::Tap("Canvas/PlayBtn"));
    EXPECT_TRUE(RunUntilScene("Restaurant1_1"));
    EXPECT_EQ(playFrames.size(), 1u);
    EXPECT_TRUE(engine::Files::Exists(SavePath()));
}

TEST_F(RemoteReader, FailedFetchStillActivatesAndPlays) {
    remote->fetchSucceeds = false;
    LoadStart();
    Frames(30);
    // Activation still runs after a failed fetch, and the rest of the sequence keeps its order,
    // with Play one frame after the SDK.
    EXPECT_EQ(remote->activations, 1);
    ASSERT_TRUE(sdkFrame);
    ASSERT_EQ(playFrames.size(), 1u);
    EXPECT_EQ(playFrames[0], *sdkFrame + 1);
    EXPECT_TRUE(RunUntilScene("Restaurant1_1"));
}

TEST_F(RemoteReader, TestDevicesStartTheSdkInDevelopment) {
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed);
        NewRun();
        LinkRecorders();
        // Forgets the frame of the previous round; otherwise the ASSERT below could pass although
        // this start never reached the SDK.
        sdkFrame.reset();
        // The second round lists this device next to another one, which shows that the whole list
        // is searched and not just its first entry.
        remote->served["deviceid_data"] =
            listed ? R"({"deviceId":["other","device-under-test"]})" : R"({"deviceId":["other"]})";
        LoadStart();
        Frames(30);
        ASSERT_TRUE(sdkFrame);
        EXPECT_EQ(sdkDevelopment, listed);
    }
}

TEST_F(RemoteReader, ConsentFormOnlyWhenTheSettingsAskForIt) {
    for (const char* value : {R"({"type":1})", R"({"type":0})", "not json", ""}) {
        SCOPED_TRACE(value);
        NewRun();
        LinkRecorders();
        consentTypes.clear();
        remote->served["remote_CMP"] = value;
        LoadStart();
        Frames(30);
        // Only type 1 asks for the form. Text that cannot be parsed counts as no request, and the
        // empty value falls back to the built-in text, which must not ask for the form either.
        EXPECT_EQ(consentTypes, std::string(value) == R"({"type":1})" ? std::vector<int>{1} : std::vector<int>{});
    }
}

TEST_F(RemoteReader, ALaterReaderStaysInert) {
    LoadStart();
    Frames(30);
    auto* first = FirebaseServiceController::instance.get();
    auto* second = engine::GameObject::Create("SecondReader")->AddComponent<FirebaseServiceController>();
    Frames(30);
    EXPECT_EQ(FirebaseServiceController::instance.get(), first);
    // The second reader leaves the shared instance alone and runs no sequence of its own, so the
    // dependency check below still counts 1.
    EXPECT_TRUE(second->isInert());
    EXPECT_NE(engine::GameObject::FindByName("SecondReader"), nullptr) << "it does not destroy itself";
    EXPECT_EQ(remote->dependencyChecks, 1);
}

TEST_F(RemoteReader, GettersFallBackAsEachKeyAsks) {
    // Empty counts as absent and gives "1", while "0" is a real value and is returned as it is.
    remote->active["show_interstitial"] = "";
    EXPECT_EQ(FirebaseServiceController::GetShowInterstitial(), "1");
    remote->active["show_interstitial"] = "0";
    EXPECT_EQ(FirebaseServiceController::GetShowInterstitial(), "0");

    // Three sources in order: the remote value, then the stored preference, then "1". The steps
    // below add them from the weakest to the strongest.
    EXPECT_EQ(FirebaseServiceController::GetRateConfig(), "1");
    engine::PlayerPrefs::SetString("rate_config", "0");
    EXPECT_EQ(FirebaseServiceController::GetRateConfig(), "0");
    remote->active["rate_config"] = "5";
    EXPECT_EQ(FirebaseServiceController::GetRateConfig(), "5");

    EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "");
    // The value is trimmed, so stray blanks or a line break typed into the remote settings do not
    // spoil a comparison with "1".
    remote->active["showshopfull"] = "  1 \n";
    EXPECT_EQ(FirebaseServiceController::GetABTestShop(), "1");

    // An empty remote value gives the built-in text of the key's asset.
    struct Row {
        // The getters are static, so a plain function pointer is enough to walk them in one loop.
        std::string (*get)();
        const char* key;
        const char* asset;
    };
    // Key and asset share a name except for the achievements, where achivement_datas falls back to
    // the asset achivement.
    const std::vector<Row> rows{
        {&FirebaseServiceController::GetRemoteCMPData, "remote_CMP", "remote_CMP"},
        {&FirebaseServiceController::GetChristmasCalendarData, "christmas_ui_calendar", "christmas_ui_calendar"},
        {&FirebaseServiceController::GetDailyRewardData, "daily_reward_data", "daily_reward_data"},
        {&FirebaseServiceController::GetAchivement, "achivement_datas", "achivement"},
        {&FirebaseServiceController::GetDeviceId, "deviceid_data", "deviceid_data"},
        {&FirebaseServiceController::GetEventConfig, "event_config", "event_config"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        remote->active[r.key] = "";
        // Without this, a missing asset could let the next line compare two empty texts and pass.
        ASSERT_TRUE(engine::Assets::Exists(r.asset));
        EXPECT_EQ(r.get(), engine::Assets::Text(r.asset));
        remote->active[r.key] = "{\"remote\":1}";
        EXPECT_EQ(r.get(), "{\"remote\":1}");
    }
    // The advertising reward track and the restaurants are built-in only.
    remote->active["ads_reward_data"] = "{\"remote\":1}";
    // A remote value was set just above and must be ignored here.
    EXPECT_EQ(FirebaseServiceController::GetAdsRewardData(), engine::Assets::Text("ads_reward_data"));
    // An unknown restaurant gives an empty text and not an error.
    EXPECT_EQ(FirebaseServiceController::GetRestaurantData("res_config_999"), "");
}

TEST_F(RemoteReader, NewUpdateRemoteValueIsLogged) {
    remote->active["new_update"] = "{\"isNewUpdate\":true}";
    engine::Log::Capture log;
    EXPECT_EQ(FirebaseServiceController::GetNewUpdateData(), "{\"isNewUpdate\":true}");
    // The log line holds the key, a space and the value unchanged.
    EXPECT_TRUE(log.Contains("new_update {\"isNewUpdate\":true}"));
}

}  // namespace
