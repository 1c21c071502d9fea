/*
 * Turns the ad code's reports into lines of text in one vector, so a test can check both what was
 * reported and in which order. The fixture's constructor installs the recorders, the local ad
 * network and the SDK hooks; StartAds then creates the policy and the wrapper and starts the
 * service. Tests drive frames and taps from there and search the log. The installed objects and
 * hooks are global and point back into the fixture, so its destructor has to take them down.
 */
#pragma once
// A world with the game core, the ad policy, the mediation wrapper over the ad-network stand-in,
// and every sink (analytics, attribution, the SDK links) writing into one ordered log.
#include "ads/AdsController.h"
#include "sdk/ISdkEventSink.h"
#include "ads/mediation/MaxAdsController.h"
#include "sdk/SdkAdLinks.h"
#include "ads/mediation/VarkelMaxCounterLog.h"
#include "ads/mediation/VarkelMaxInitialization.h"
#include "ads/tracking/VarkelMaxTracking.h"
#include "core/AudioController.h"
#include "engine/Preferences.h"
#include "platform/AdCard.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/LocalAdNetwork.h"
#include "platform/Services.h"
#include "tests/core/DataFixture.h"
#include "tests/support/Taps.h"

#include <memory>
#include <string>
#include <vector>

namespace adstest {

using Log = std::vector<std::string>;

// Plays the analytics and the attribution role, writing both to the same borrowed log. The fixture
// makes two instances because each service slot takes ownership of its own object.
class LogSinks : public platform::IAnalytics, public platform::IAttribution {
public:
    explicit LogSinks(Log* log) : log_(log) {}
    void LogEvent(std::string_view name, const platform::AnalyticsParams& params) override {
        std::string line = "analytics " + std::string(name);
        for (const auto& p : params) {
            line += " " + p.name + "=";
            // The parameter value is text, a 64-bit integer or a double, tried in that order. fmt
            // prints the double in its shortest form, so 0.0125 stays "0.0125" where
            // std::to_string would give "0.012500".
            if (auto* s = std::get_if<std::string>(&p.value.v)) line += *s;
            else if (auto* n = std::get_if<std::int64_t>(&p.value.v)) line += std::to_string(*n);
            else line += fmt::format("{}", std::get<double>(p.value.v));
        }
        log_->push_back(line);
    }
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SetUserId(std::string_view) override {}
    void TrackEvent(const platform::AttributionEvent& e) override { log_->push_back("token " + e.token); }
    void TrackAdRevenue(const platform::AdRevenue& r) override {
        // An empty placement leaves the line ending in "placement=", and expected lines must match
        // that exactly.
        log_->push_back(fmt::format("revenue {} {} {} {} {} placement={}", r.source, r.network, r.unit, r.revenue,
                                    r.currency, r.placement));
    }
    std::string advertisingId() override { return ""; }

private:
    Log* log_;
};

class LogSdk : public jambry::ISdkEventSink {
public:
    explicit LogSdk(Log* log) : log_(log) {}
    // Only the name is kept, so a test on this line cannot tell two events apart by their
    // parameters.
    void LogEvent(const std::string& n, const jambry::SdkParameters&) override { log_->push_back("sdk " + n); }
    void LevelLog(const std::string&, jambry::LevelTrackingStatus, int, const std::string&, const std::string&,
                  const std::string&) override {}
    void TaskQuestLog(const std::string&, const std::string&, int, jambry::TaskQuestStatus, int, const std::string&,
                      const std::string&, const std::string&) override {}
    void AdImpressionLog(const std::string& level, const std::string& platform, const std::string& source,
                         const std::string& type, double value, const std::string&, const std::string&,
                         const std::string&) override {
        log_->push_back(fmt::format("sdk impression {} {} {} {} {}", level, platform, source, type, value));
    }
    void AdsLog(const std::string& level, jambry::AdType type, const std::string& where, const std::string&,
                const std::string&, jambry::AdActionType, const std::string&) override {
        // The ad type is written as its enum number, so reordering that enum changes the expected
        // lines.
        log_->push_back(fmt::format("sdk ads_log {} {} {}", level, static_cast<int>(type), where));
    }
    void ResourceLog(const std::string&, jambry::FlowType, const std::string&, const std::string&, const std::string&,
                     std::int64_t, const std::string&, const std::string&, const std::string&) override {}
    void FunnelLog(const std::string&, int, const std::string&, const std::string&, const std::string&,
                   const std::string&) override {}
    void SetUserProperties(const std::vector<std::pair<jambry::PropertyPreset, std::string>>&) override {}
    void GetUTCTime(std::function<void(const std::string&)>) override {}
    void RedeemGiftCode(const std::string&, std::function<void(const std::string&)>,
                        std::function<void(const std::string&)>) override {}

private:
    Log* log_;
};

// Owns the log and borrows everything else it points to: the network belongs to the platform
// services, and the components to their game objects.
class AdsTest : public coretest::DataTest {
protected:
    AdsTest() {
        auto sinks = std::make_unique<LogSinks>(&log);
        platform::Services::SetAnalytics(std::move(sinks));
        platform::Services::SetAttribution(std::make_unique<LogSinks>(&log));
        platform::AdNetworkSettings s;
        s.initDelay = 0;
        // StartAds waits 0.3 s for loads, so a latency raised to that or more would leave the ads
        // unready when it returns.
        s.loadLatency = 0.1;
        // A card stays up until a test taps its close button; tests without taps switch this on.
        s.autoComplete = false;
        auto net = std::make_unique<platform::LocalAdNetwork>(s);
        // The raw pointer is taken before the move and is good only until the destructor clears
        // the ad network.
        network = net.get();
        platform::Services::SetAdNetwork(std::move(net));
        jambry::ISdkEventSink::Register(std::make_shared<LogSdk>(&log));
        // Initialization and counter state outlive a single test. Without these resets a funnel
        // step that is logged once per run could already be used up by an earlier test.
        jambry::VarkelMaxInitialization::Reset();
        jambry::VarkelMaxCounterLog::Reset();
        jambry::SdkAdLinks::Clear();
        jambry::SdkAdLinks::settings = [] {
            return std::optional<jambry::MediationSettings>(
                jambry::MediationSettings{"secret-key", {{"Reward", "unit-reward"}, {"Inter", "unit-inter"}}});
        };
        // Gives lines such as "tracking videoReward unit-reward load"; the platform argument is
        // dropped. Like the other hooks that capture this, it must be cleared before the fixture
        // dies.
        jambry::SdkAdLinks::adTracking = [this](jambry::AdPlatform, jambry::AdType t, const std::string& unit,
                                                const std::string& what) {
            log.push_back(fmt::format("tracking {} {} {}", jambry::ToString(t), unit, what));
        };
        jambry::SdkAdLinks::counterLog = [this](const std::string& name, std::int64_t, const std::string&) {
            log.push_back("counter " + name);
        };
        jambry::SdkAdLinks::announceAdPause = [this] { log.push_back("sdk pause"); };
        jambry::SdkAdLinks::endAdPause = [this] { log.push_back("sdk resume"); };
        LoadFresh();
        audio = services->AddComponent<jambry::AudioController>();
    }
    // This body runs before the log member is destroyed, so the recorders and hooks are gone while
    // their target still exists.
    ~AdsTest() override {
        jambry::ISdkEventSink::Register(nullptr);
        jambry::SdkAdLinks::Clear();
        jambry::VarkelMaxInitialization::Reset();
        platform::Services::SetAdNetwork(nullptr);
        platform::Services::SetAnalytics(nullptr);
        platform::Services::SetAttribution(nullptr);
    }

    // The policy and the wrapper on their own objects, the service ready and both ads loaded.
    void StartAds(bool waitForLoads = true) {
        // Call it once per test, after changing any network setting that must affect the first
        // load. With waitForLoads false it returns straight away, for tests that watch the loads
        // or need no ad.
        ads = engine::GameObject::Create("AdsController")->AddComponent<jambry::AdsController>();
        engine::GameObject::Create("MaxAdsController")->AddComponent<jambry::MaxAdsController>();
        wrapper = jambry::MaxAdsController::Instance();
        jambry::VarkelMaxInitialization::InitMaxSDK();
        jambry::VarkelMaxTracking::Initialize();
        if (waitForLoads) Seconds(0.3);
    }
    // Taps the close button of the ad card showing, through the hit test.
    ::testing::AssertionResult TapCardClose() const {
        // A missing card becomes a failed assertion with its own message instead of a null
        // dereference.
        auto* card = network ? network->card() : nullptr;
        if (!card) return ::testing::AssertionFailure() << "no ad card shows";
        return testsupport::TapOn(card->gameObject()->Find("Panel/CloseBtn"));
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    // Counts lines that start with the prefix. A prefix ending in "load" also matches
    // "load_success", which is when CountExact is needed.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    int CountExact(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    Log log;
    platform::LocalAdNetwork* network = nullptr;
    jambry::AdsController* ads = nullptr;
    jambry::MaxAdsController* wrapper = nullptr;
    jambry::AudioController* audio = nullptr;
};

}  // namespace adstest
