// The analytics facades: the delayed analytics events, the immediate ones and attribution, the
// retention properties, and the SDK facade's arguments.
#include "ads/APIController.h"
#include "ads/AnalyticsFacades.h"
#include "ads/FirebaseTrackings.h"
#include "sdk/ISdkEventSink.h"
#include "ads/VarkelController.h"
#include "core/ServiceLinks.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Services.h"
#include "tests/core/DataFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace jambry;

// One recorded event with its parameters copied, so it can be read after the call that sent it.
// Param marks the type as well as the value: text comes back bare, the integer 40 as "#40" and the
// double 1.5 as "d1.500000". A wrong type therefore fails a comparison even when the digits agree,
// and an index past the end throws.
struct Sent {
    std::string name;
    platform::AnalyticsParams params;
    std::string Param(size_t i) const {
        const auto& v = params.at(i).value.v;
        if (auto* s = std::get_if<std::string>(&v)) return *s;
        if (auto* n = std::get_if<std::int64_t>(&v)) return "#" + std::to_string(*n);
        return "d" + std::to_string(std::get<double>(v));
    }
};

// Writes into vectors owned by the fixture. The pointers have no default, so all three must be set
// before the first call.
class Recorder : public platform::IAnalytics, public platform::IAttribution {
public:
    std::vector<Sent>* events;
    std::vector<std::pair<std::string, std::string>>* properties;
    std::vector<std::string>* tokens;
    void LogEvent(std::string_view name, const platform::AnalyticsParams& params) override {
        events->push_back({std::string(name), params});
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        // Each setting is appended instead of replacing the earlier one, so a test can also see
        // that nothing was sent. The views are copied because they need not outlive the call.
        properties->emplace_back(std::string(name), std::string(value));
    }
    void SetUserId(std::string_view) override {}
    void TrackEvent(const platform::AttributionEvent& e) override { tokens->push_back(e.token); }
    void TrackAdRevenue(const platform::AdRevenue&) override {}
    std::string advertisingId() override { return ""; }
};

// Flattens each SDK call it records into one line. Text that may be empty stands in square
// brackets, so a missing group shows as "[]" instead of vanishing, and enums appear as numbers,
// except the level status, which is spelled out.
class FakeSink : public ISdkEventSink {
public:
    std::vector<std::string> lines;
    void LogEvent(const std::string& name, const SdkParameters& p) override {
        std::string line = name;
        for (const auto& [k, v] : p) line += " " + k + "=" + v;
        lines.push_back(line);
    }
    void LevelLog(const std::string& level, LevelTrackingStatus status, int duration, const std::string& group,
                  const std::string& userType, const std::string& subGroup) override {
        lines.push_back("level " + level + " " + ToString(status) + " " + std::to_string(duration) + " [" + group +
                        "][" + userType + "][" + subGroup + "]");
    }
    void TaskQuestLog(const std::string&, const std::string&, int, TaskQuestStatus, int, const std::string&,
                      const std::string&, const std::string&) override {}
    void AdImpressionLog(const std::string&, const std::string&, const std::string&, const std::string&, double,
                         const std::string&, const std::string&, const std::string&) override {}
    void AdsLog(const std::string& level, AdType type, const std::string& where, const std::string& group,
                const std::string& userType, AdActionType action, const std::string&) override {
        lines.push_back("ads " + level + " " + std::to_string(static_cast<int>(type)) + " " + where + " [" + group +
                        "][" + userType + "] " + std::to_string(static_cast<int>(action)));
    }
    void ResourceLog(const std::string& level, FlowType flow, const std::string& currency, const std::string& source,
                     const std::string& detail, std::int64_t amount, const std::string&, const std::string& userType,
                     const std::string&) override {
        // The two unnamed text arguments are left out, so a test cannot notice a change in them.
        lines.push_back("resource " + level + " " + std::to_string(static_cast<int>(flow)) + " " + currency + " [" +
                        source + "] " + detail + " " + std::to_string(amount) + " [" + userType + "]");
    }
    void FunnelLog(const std::string& funnel, int priority, const std::string& action, const std::string&,
                   const std::string&, const std::string& userType) override {
        lines.push_back("funnel " + funnel + " " + std::to_string(priority) + " " + action + " [" + userType + "]");
    }
    void SetUserProperties(const std::vector<std::pair<PropertyPreset, std::string>>&) override {}
    void GetUTCTime(std::function<void(const std::string&)>) override {}
    void RedeemGiftCode(const std::string&, std::function<void(const std::string&)>,
                        std::function<void(const std::string&)>) override {}
};

// Puts the facades on the services object with recorders behind them. The paying type "payer_2" is
// set here, which is why it turns up in the expected lines of the tests.
class FacadeTest : public coretest::DataTest {
protected:
    FacadeTest() {
        auto analytics = std::make_unique<Recorder>();
        analytics->events = &events;
        analytics->properties = &properties;
        analytics->tokens = &tokens;
        // The copy shares the same three vectors and has to be made before the original is moved
        // away on the next line.
        auto attribution = std::make_unique<Recorder>(*analytics);
        platform::Services::SetAnalytics(std::move(analytics));
        platform::Services::SetAttribution(std::move(attribution));
        // The fixture keeps its own reference, so the recorded lines stay readable after a test
        // unregisters the sink.
        sink = std::make_shared<FakeSink>();
        ISdkEventSink::Register(sink);
        LoadFresh();
        dc->SetPayingType("payer_2");
        AnalyticsFacades::Add(services);
    }
    ~FacadeTest() override {
        // The sink, the links and both recorders are registered globally. They are removed here,
        // while the vectors the recorders write to still exist.
        ISdkEventSink::Register(nullptr);
        ServiceLinks::Clear();
        platform::Services::SetAnalytics(nullptr);
        platform::Services::SetAttribution(nullptr);
    }
    std::string Property(const std::string& name) const {
        // Searches from the newest entry back, so a property sent twice gives its latest value.
        // "<unset>" keeps a property that was never sent apart from one sent empty.
        for (auto it = properties.rbegin(); it != properties.rend(); ++it)
            if (it->first == name) return it->second;
        return "<unset>";
    }

    std::vector<Sent> events;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<std::string> tokens;
    std::shared_ptr<FakeSink> sink;
};

TEST_F(FacadeTest, DelayedEventsWaitATenthOfGameTimeAndHoldWhilePaused) {
    auto* f = FirebaseTrackings::Instance();
    f->LogEventEarn(40, "ruby", "buy_IAP");
    EXPECT_TRUE(events.empty());
    // The two waits add up to 0.15 s, so the checks fall on either side of the 0.1 s delay.
    Seconds(0.05);
    EXPECT_TRUE(events.empty());
    Seconds(0.1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "earn_virtual_currency");
    EXPECT_EQ(events[0].Param(0), "ruby");
    EXPECT_EQ(events[0].Param(1), "#40");
    EXPECT_EQ(events[0].Param(2), "buy_IAP");

    // With the time scale at 0 a full second of frames adds no game time, so the count stays at 1
    // until the scale is restored.
    engine::Time::SetTimeScale(0);
    f->LogEventAction("energy", "fill", 5);
    Seconds(1);
    EXPECT_EQ(events.size(), 1u);
    engine::Time::SetTimeScale(1);
    Seconds(0.15);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].name, "energy");
    EXPECT_EQ(events[1].params[0].name, "fill");
    EXPECT_EQ(events[1].Param(0), "#5");

    // The paying type is taken at the call.
    f->LogPayingType();
    // Changed after the call but before the delay ends; the property still has to carry the old
    // value.
    dc->SetPayingType("changed");
    Seconds(0.15);
    EXPECT_EQ(Property("paying_type"), "payer_2");
    f->LogEventFirstInapp("x");
    f->LogEventAdsFullShowFail("no level played");
    Seconds(0.15);
    // The two calls just before send no analytics event, and the paying type went out as a
    // property, so the count is still 2.
    EXPECT_EQ(events.size(), 2u);
}

// Each row moves the clock on from the row before. The totals are 0, 30, 34, 250 and 251 hours,
// which is 0, 1, 1, 10 and 10 whole days since the first call. Something is sent only when that
// day number has changed: days_played counts the days with a call (1, 2, 3), while retent_type is
// the day number itself (0, 1, 10).
TEST_F(FacadeTest, RetentionPropertiesOverDays) {
    auto* api = APIController::Instance();
    struct Step {
        double hoursLater;
        std::string daysPlayed, retentType;  // "" when nothing is sent
    } steps[] = {
        {0, "1", "0"}, {30, "2", "1"}, {4, "", ""}, {24 * 9, "3", "10"}, {1, "", ""},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.hoursLater);
        AdvanceClock(s.hoursLater * 3600);
        properties.clear();
        api->SetUserProperty();
        Seconds(0.2);
        EXPECT_TRUE(properties.empty());  // 0.3 s of game time first
        Seconds(0.15);
        // An empty list is mapped to "", the table's mark for nothing sent; Property alone would
        // answer "<unset>".
        EXPECT_EQ(properties.empty() ? std::string() : Property("days_played"), s.daysPlayed);
        EXPECT_EQ(properties.empty() ? std::string() : Property("retent_type"), s.retentType);
    }
    // The stored count is one ahead of the last value sent: 3 went out and 4 is kept for the next
    // new day.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("days_played"), 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("retent_date"), 10);

    // A stored first date that cannot be parsed stops the properties from being sent, even 30 days
    // later and well past the 0.3 s wait.
    engine::PlayerPrefs::SetString("first_date", "not a time");
    AdvanceClock(86400 * 30);
    properties.clear();
    api->SetUserProperty();
    Seconds(0.5);
    EXPECT_TRUE(properties.empty());
}

TEST_F(FacadeTest, ImmediateEventsAttributionAndMilestones) {
    auto* api = APIController::Instance();
    // No frames run between the call and the check, so the event must be sent inside the call. Its
    // parameter arrives in lower case.
    api->LogEventAdsClick("Claim_Free_Ruby");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "Ad_click");
    EXPECT_EQ(events[0].Param(0), "claim_free_ruby");
    api->AdjustLog_Level("tjorvu");
    EXPECT_EQ(tokens, std::vector<std::string>{"tjorvu"});

    // The state is the level's state before the pass is logged. Level 15 of chapter 1 reports its
    // two funnel steps only from state 1, not from 0 or 2. Level 1 of chapter 2 reports as level
    // 16, since chapter 1 has 15 levels. The analytics event is expected in every row, with or
    // without a funnel step.
    struct Case {
        int level, chapter, state;
        std::vector<std::string> funnels;
    } cases[] = {
        {15, 1, 0, {}},
        {15, 1, 1, {"funnel Drop Screen 9 Complete level 15_2 [payer_2]", "funnel Drop Res 3 Res 1 complete [payer_2]"}},
        {15, 1, 2, {}},
        {1, 2, 0, {"funnel Drop Screen 10 Complete level 16 [payer_2]"}},
        {3, 1, 0, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.chapter) + "-" + std::to_string(k.level));
        dc->SetLevelState(k.chapter, k.level, k.state);
        // Both records are emptied for each row because the checks compare complete contents,
        // including the rows that expect no funnel line.
        events.clear();
        sink->lines.clear();
        api->LogEventUserPassLv(k.level, k.chapter);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, "User_Pass_Level_" + std::to_string(k.level) + "R" + std::to_string(k.chapter));
        EXPECT_EQ(sink->lines, k.funnels);
    }

    // The tutorial milestones reach the facade through the game core's links.
    for (auto& [link, name] : {std::pair{&ServiceLinks::logEventTutStart, "TutStart_1.1.0"},
                               std::pair{&ServiceLinks::logEventUserTutStartUpgrade, "TutStart_Upgrade"}}) {
        events.clear();
        // An unset link fails the test here, before the call through it.
        ASSERT_TRUE(*link);
        (*link)();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, name);
    }

    // Test users send no currency events.
    dc->deviceIdData.deviceId.push_back(deviceId);
    // The last milestone's event is still recorded and would fail the emptiness check below.
    events.clear();
    api->LogEventEarnRuby(5, "buy_IAP");
    EXPECT_TRUE(events.empty());
}

TEST_F(FacadeTest, SdkFacadeNumbersLevelsAndSendsThePayingType) {
    // Global numbers run on across chapters: 15 levels come before chapter 2 and 45 before chapter
    // 3, so level 40 of chapter 3 is 85. Chapter 0 gives the id back unchanged, while chapters 19
    // and 51 give 0.
    struct Level {
        int chapter, id, global;
    } table[] = {{1, 7, 7}, {2, 1, 16}, {3, 40, 85}, {13, 0, 405}, {18, 2, 577}, {19, 2, 0}, {51, 3, 0}, {0, 5, 5}};
    for (auto l : table) EXPECT_EQ(VarkelController::LevelCountChange(l.chapter, l.id), l.global) << l.chapter;

    auto* v = VarkelController::Instance();
    // Chapter 2 level 10 goes out as 15 + 10 = 25. The group "grp" and the user type "whatever"
    // passed here do not reach the sink: the group arrives empty and the user type is the stored
    // paying type.
    v->LevelLog(2, 10, LevelTrackingStatus::win, 42, "grp", "whatever");
    v->AdsLogReward(12, "reward_panel", "", "ignored");
    // The place ends up in the detail field and the source stays empty, hence "[] reward_panel" in
    // the expected line.
    v->LogResourceEarn(3, "gold", "reward_panel", 100);
    v->LogFailIAP("o1", "pack", 3);
    // The core's links reach the facades.
    ServiceLinks::funnelLog("Level 1&2", 2, "Press playbutton", "", "", "");
    // Comparing the whole list checks the order and also that no call sent an extra line.
    EXPECT_EQ(sink->lines, (std::vector<std::string>{
                               "level 25 win 42 [][payer_2][]",
                               "ads 12 2 reward_panel [][payer_2] 3",
                               "resource 3 1 gold [] reward_panel 100 [payer_2]",
                               "iap_progress orderId=o1 productName=pack status=3",
                               "funnel Level 1&2 2 Press playbutton [payer_2]",
                           }));

    // Without a registered sink the events are only logged.
    ISdkEventSink::Register(nullptr);
    // The capture has to exist before the call, or the logged text would be missed.
    engine::Log::Capture log;
    v->FunnelLog("Drop Screen", 1, "First open", "", "", "");
    EXPECT_TRUE(log.Contains("funnel_log"));
}

TEST_F(FacadeTest, DuplicateFacadesDestroyThemselves) {
    auto* other = engine::GameObject::Create("Other");
    other->AddComponent<APIController>();
    Frames(1);
    // The whole second object is gone, not just its component, so a facade must not be added to an
    // object that has other work to do.
    EXPECT_EQ(engine::GameObject::FindByName("Other"), nullptr);
    EXPECT_EQ(APIController::Instance()->gameObject(), services);
}

}  // namespace
