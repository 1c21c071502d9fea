// The analytics writers' events, the ad lifecycle events, and the client's own reports: the session
// time at pause and quit, the scene counter, the attribution id and the score pacing.
#include "engine/Log.h"
#include "engine/Scene.h"
#include "sdk/analytics/VarkelAdTracking.h"
#include "sdk/duration/VarkelLevelDuration.h"
#include "sdk/duration/VarkelTaskQuestDuration.h"
#include "tests/sdk/SdkClientFixture.h"

#include <gtest/gtest.h>

#include <clocale>

namespace jambry::sdktest {
namespace {

// The queued events, drained.
std::vector<EventItem> Drain() {
    // Draining also clears the queue for the next step, so a test that drains after each write can
    // demand exactly one event and would notice a second.
    std::vector<EventItem> out;
    EventItem e;
    while (VarkelClientCore::requestQueue().TryDequeue(e)) out.push_back(e);
    return out;
}

// "name=value" of the writer's own parameters (the envelope's "sdkVersion" and "utcTime" left out).
std::vector<std::string> Own(const EventItem& e) {
    // The order of the parameters is kept, so the comparisons below check the order as well as the
    // values. The event must have a parameter list, since the pointer is followed without a test.
    std::vector<std::string> out;
    for (const auto& p : *e.parameters)
        if (p.name != "sdkVersion" && p.name != "utcTime") out.push_back(p.name + "=" + p.value);
    return out;
}

// Puts a plain integer in place of the duration clock: a test makes seconds pass by assigning to
// clock, with no waiting. The lambda reads this fixture's member, so it may be called only while
// the fixture lives.
class SdkWritersTest : public SdkClientTest {
protected:
    SdkWritersTest() { VarkelDuration::SetClock([this] { return clock; }); }
    int clock = 0;
};

// One row of the table. The write is held as a function so that building the table queues nothing,
// and the same rows can be run again under another locale.
struct WriterCase {
    std::function<void()> write;
    std::string event;
    std::vector<std::string> parameters;
};

// The string arguments do not share one order: LevelLog and TaskQuestLog take the user type before
// the subgroup, FunnelLog and CounterLog the other way round. An empty string is still sent, as
// "subGroup=". CounterLog adds up repeated names at their first place, so a:1, b:2, a:3 gives a=4,
// then b=2. Play time drops its fraction, 59.9 to 59. AdsLog sends its enums as numbers, while the
// ad impression and lifecycle events send names. The last row expects nothing: the blank name is
// dropped, and Own hides the two envelope names whoever supplied them.
std::vector<WriterCase> WriterCases() {
    return {
        {[] { VarkelAnalytics::LevelLog("12", LevelTrackingStatus::win, 42, "g", "f1", "s"); }, "level_log",
         {"currentLevel=12", "levelStatus=win", "duration=42", "group=g", "subGroup=s", "userType=f1"}},
        {[] { VarkelAnalytics::TaskQuestLog("3", "quest", 2, TaskQuestStatus::candone, 7, "g", "u", "s"); }, "task_quest_log",
         {"targetLevel=3", "taskName=quest", "taskPriority=2", "status=candone", "duration=7", "group=g", "subGroup=s",
          "userType=u"}},
        {[] { VarkelAnalytics::AdImpressionLog("1", AdPlatform::Ironsource, "facebook", "rewarded_video", 0.018829, "A", "2", ""); },
         "ad_impression_log",
         {"targetLevel=1", "adPlatform=Ironsource", "adSource=facebook", "adType=rewarded_video", "value=0.018829",
          "group=A", "subGroup=", "userType=2"}},
        {[] { VarkelAnalytics::AdsLog("1", AdType::videoReward, "pearl_gem", "A", "2", AdActionType::view, ""); }, "ads_log",
         {"targetLevel=1", "adType=2", "adWhere=pearl_gem", "group=A", "subGroup=", "userType=2", "actionType=3"}},
        {[] { VarkelAnalytics::ResourceLog("1", FlowType::spend, "gem", "map_1", "buy", -5, "A", "2", ""); }, "resource_log",
         {"targetLevel=1", "flowType=2", "currency=gem", "source=map_1", "sourceDetail=buy", "amount=-5", "group=A",
          "subGroup=", "userType=2"}},
        {[] { VarkelAnalytics::FunnelLog("tutorial", 3, "tap", "g", "s", "u"); }, "funnel_log",
         {"funnelName=tutorial", "actionName=tap", "priority=3", "group=g", "subGroup=s", "userType=u"}},
        {[] { VarkelAnalytics::CounterLog({{"a", 1}, {"b", 2}, {"a", 3}}, "t", "g", "s", "u", "m"); }, "counter_log",
         {"counterType=t", "group=g", "subGroup=s", "userType=u", "mainLevel=m", "a=4", "b=2"}},
        {[] { VarkelAnalytics::TimePlayRealTimeLog(59.9f); }, "time_play_realtime_log", {"duration=59"}},
        {[] { VarkelAnalytics::LogUserData("inventory", R"({"gold":1})"); }, "user_data_log",
         {"label=inventory", R"(content={"gold":1})"}},
        {[] { VarkelAdTracking::LoadAd(AdPlatform::Applovin, AdType::videoReward, "unit"); }, "ads_tracking",
         {"adPlatform=Applovin", "adType=videoReward", "adUnitId=unit", "type=load"}},
        {[] { VarkelAnalytics::LogEvent("x", {Parameter("sdkVersion", "mine"), Parameter("", "dropped"), Parameter("utcTime", "1")}); },
         "x", {}},
    };
}

// Shared by the plain test and the comma locale test. A failed ASSERT leaves only this function,
// so the calling test goes on after it.
void ExpectEveryWriterCase() {
    for (const auto& c : WriterCases()) {
        c.write();
        // Drained inside the loop, so a writer that queues nothing or two events fails on its own
        // row and does not shift the rows after it.
        auto events = Drain();
        ASSERT_EQ(events.size(), 1u) << c.event;
        EXPECT_EQ(events[0].eventName, c.event);
        EXPECT_EQ(Own(events[0]), c.parameters) << c.event;
        // Own leaves the time stamp out, so its place at the end is checked here separately.
        EXPECT_EQ(events[0].parameters->back().name, "utcTime") << c.event;
    }
}

TEST_F(SdkWritersTest, EveryWriterSendsItsParametersInOrder) {
    ExpectEveryWriterCase();

    // Nothing is queued for a blank name, task, label or content, or no whole second of play.
    VarkelAnalytics::LogEvent("  ");
    VarkelAnalytics::TaskQuestLog("1", " ", 1, TaskQuestStatus::start, "", "", "");
    VarkelAnalytics::LogUserData("", "{}");
    VarkelAnalytics::LogUserData("x", "");
    // Half a second has no whole second in it, so there is no duration to report.
    VarkelAnalytics::TimePlayRealTimeLog(0.5f);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SdkWritersTest, ACommaLocaleChangesNoNumber) {
    // The returned pointer belongs to the C library and a later setlocale may overwrite it.
    // Restore therefore copies the name into a string before the locale is changed.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The destructor puts the locale back on every way out, the skip included. Without it the
    // tests that run later in this process would inherit the comma.
    struct Restore {
        std::string locale;
        ~Restore() { std::setlocale(LC_NUMERIC, locale.c_str()); }
    } restore{old ? old : "C"};
    // A null result means the locale is not there and nothing was changed. The test then skips,
    // because going on would check the ordinary locale and pass without proving anything.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed (tools/deps.sh makes it as root): "
                        "numbers under a comma locale are NOT checked here";
    // The ad value is the telling row: formatted by the C locale's rules, 0.018829 would come out
    // as 0,018829.
    ExpectEveryWriterCase();
}

// Uses the overloads that take no duration and ask the timers. The level starts at 0 and is lost
// at 25, giving 25. The task starts at 25, so candone at 30 gives 5 and done at 40 gives 15: both
// count from the start, and candone does not restart the timer.
TEST_F(SdkWritersTest, TrackedDurationsUseTheTimers) {
    VarkelLevelDuration::GetInstance().OnLoadGame();
    VarkelTaskQuestDuration::GetInstance().OnLoadGame();
    VarkelAnalytics::LevelLog("7", LevelTrackingStatus::start, "g", "u", "s");
    clock = 25;
    VarkelAnalytics::LevelLog("7", LevelTrackingStatus::lose, "g", "u", "s");
    VarkelAnalytics::TaskQuestLog("1", "q", 1, TaskQuestStatus::start, "", "", "");
    clock = 30;
    VarkelAnalytics::TaskQuestLog("1", "q", 1, TaskQuestStatus::candone, "", "", "");
    clock = 40;
    VarkelAnalytics::TaskQuestLog("1", "q", 1, TaskQuestStatus::done, "", "", "");
    VarkelAnalytics::TaskQuestLog("1", "q", 1, TaskQuestStatus::done, "", "", "");
    auto events = Drain();
    ASSERT_EQ(events.size(), 6u);
    // A missing duration comes back as an empty string, which differs from "0", so an event that
    // lost the parameter cannot pass for one with no time on it.
    auto duration = [](const EventItem& e) {
        for (const auto& p : *e.parameters)
            if (p.name == "duration") return p.value;
        return std::string();
    };
    EXPECT_EQ(duration(events[0]), "0");
    EXPECT_EQ(duration(events[1]), "25");
    EXPECT_EQ(duration(events[2]), "0");
    EXPECT_EQ(duration(events[3]), "5");
    EXPECT_EQ(duration(events[4]), "15");
    EXPECT_EQ(duration(events[5]), "0");  // the task's timer ended with its first done
}

// Each call queues one event whatever came before it, so a failed show can be followed by a
// successful one here. The load is written twice because the cycle holds a failed load and a
// second try.
TEST_F(SdkWritersTest, EachLifecycleWriterNamesItsStep) {
    using T = VarkelAdTracking;
    for (AdType type : {AdType::videoReward, AdType::interstitial}) {
        T::LoadAd(AdPlatform::Applovin, type, "u");
        T::OnAdLoadFailed(AdPlatform::Applovin, type, "u");
        T::LoadAd(AdPlatform::Applovin, type, "u");
        T::OnAdLoaded(AdPlatform::Applovin, type, "u");
        T::OnAdShowFailed(AdPlatform::Applovin, type, "u");
        T::OnAdShowSuccess(AdPlatform::Applovin, type, "u");
        T::OnAdRevenuePaid(AdPlatform::Applovin, type, "u");
        T::OnAdClick(AdPlatform::Applovin, type, "u");
        T::OnAdHidden(AdPlatform::Applovin, type, "u");
    }
    std::vector<std::string> steps;
    // Picks by position: the parameters are adPlatform, adType, adUnitId and type, so 1 is the ad
    // type and 3 the step. Another order in the writer breaks this line too.
    for (const auto& e : Drain()) steps.push_back(Own(e)[1] + " " + Own(e)[3]);
    const std::vector<std::string> cycle{"load", "load_failed", "load", "load_success", "show_failed", "show_success",
                                         "revenue_paid", "click", "hidden"};
    std::vector<std::string> expected;
    for (const char* type : {"adType=videoReward", "adType=interstitial"})
        for (const auto& s : cycle) expected.push_back(std::string(type) + " type=" + s);
    EXPECT_EQ(steps, expected);
}

// The first session runs from 0 to 12 and is reported by the pause. The resume begins another at
// 12, which the quit at 20 reports as 8 seconds.
TEST_F(SdkWritersTest, TheSessionIsReportedOncePerSessionAtPauseAndQuit) {
    MakeClient();
    Frames(1);  // the first frame starts the timers
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    clock = 12;
    client->OnApplicationPause(true);
    client->OnApplicationQuit();  // the session ended at the pause: nothing more to report
    ASSERT_TRUE(PumpUntil([&] { return backend.SessionTimes().size() == 1; }));
    // Gives a wrongly sent second report time to arrive. Checked at once, the count of one could
    // be right only because the duplicate was still on its way.
    PumpSeconds(0.2);
    ASSERT_EQ(backend.SessionTimes().size(), 1u);
    EXPECT_EQ(backend.SessionTimes()[0].duration, 12);
    EXPECT_TRUE(backend.SessionTimes()[0].isFirstSessionTime);  // a new user's first session
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("is_first_session_time"));

    client->OnApplicationPause(false);
    clock = 20;
    client->OnApplicationQuit();
    ASSERT_TRUE(PumpUntil([&] { return backend.SessionTimes().size() == 2; }));
    EXPECT_EQ(backend.SessionTimes()[1].duration, 8);
    EXPECT_FALSE(backend.SessionTimes()[1].isFirstSessionTime);
}

// The argument says whether the user is new, and the stored key says whether this install has
// reported before. The first call passes false, so its report is not marked first, yet it sets the
// key, and the later call with true is not marked either.
TEST_F(SdkWritersTest, TheFirstReportOfAnInstallUsesUpTheFirstSessionEvenForAKnownUser) {
    MakeClient();
    Frames(1);
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    clock = 5;
    VarkelAnalytics::SessionTimeLog(false);
    ASSERT_TRUE(PumpUntil([&] { return backend.SessionTimes().size() == 1; }));
    EXPECT_FALSE(backend.SessionTimes()[0].isFirstSessionTime);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("is_first_session_time"));
    // A report ends the session, so a new one has to begin here for the second report to have time
    // in it: 9 - 5 = 4 seconds.
    VarkelSessionTime::Restart();
    clock = 9;
    VarkelAnalytics::SessionTimeLog(true);
    ASSERT_TRUE(PumpUntil([&] { return backend.SessionTimes().size() == 2; }));
    EXPECT_FALSE(backend.SessionTimes()[1].isFirstSessionTime) << "the first session was already reported";
}

TEST_F(SdkWritersTest, SceneLoadsAreCountedAndTheAttributionIdIsSent) {
    MakeClient();
    Frames(1);
    ASSERT_TRUE(PumpUntil([&] { return client->IsLoggedIn(); }));
    // Start-up and login may have queued events of their own. They are thrown away so that the
    // scene's counter is the only one left.
    Drain();
    engine::SceneManager::Register("CounterScene", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("CounterScene", engine::LoadSceneMode::Additive);
    // No frame runs between the load and this drain, so the counter must be queued during
    // LoadScene itself, and the periodic sender gets no chance to take it first.
    auto events = Drain();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].eventName, "counter_log");
    EXPECT_EQ(Own(events[0]),
              (std::vector<std::string>{"counterType=scene_active", "group=", "subGroup=", "userType=", "mainLevel=",
                                        "CounterScene=1"}));

    // An id that arrives on the third try is sent once as the "varkelid" property.
    int asked = 0;
    client->SetAdjustInvokeTime(0.05f);
    // An empty string means "not known yet" and leads to another try. The provider type is spelled
    // out to choose between the synchronous and the callback overload.
    client->SetFunctionGetAdjustId(VarkelClientCore::AdjustIdProvider([&] { return ++asked < 3 ? std::string() : "adj-1"; }));
    ASSERT_TRUE(PumpUntil([&] { return RequestsTo("/api/user/set") == 1; }));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(client->GetVarkelId(), "adj-1");
    // The request count shows only that something was sent, so the back end's stored properties
    // for the logged-in device are compared as well.
    ASSERT_TRUE(PumpUntil([&] { return backend.UserPropertiesOf(backend.Logins().back().deviceId) == R"({"varkelid":"adj-1"})"; }));
}

// The parameter picks the provider: true for the one that answers through a callback, false for
// the one that returns the id.
class AttributionBeforeLoginTest : public SdkWritersTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AttributionBeforeLoginTest, TheIdIsSentOnceLoggedIn) {
    MakeClient(false);
    int asked = 0;
    client->SetAdjustInvokeTime(0.02f);
    if (GetParam())
        client->SetFunctionGetAdjustId(VarkelClientCore::AsyncAdjustIdProvider([&](std::function<void(const std::string&)> done) {
            ++asked;
            done("adj-early");
        }));
    else
        client->SetFunctionGetAdjustId(VarkelClientCore::AdjustIdProvider([&] { return ++asked, std::string("adj-early"); }));
    // Ten times the 0.02 s interval, so the id is surely fetched before any login. It then has to
    // be held back until Init has logged the client in.
    PumpSeconds(0.2);
    ASSERT_EQ(asked, 1);
    ASSERT_FALSE(client->IsLoggedIn());
    client->Init();
    ASSERT_TRUE(PumpUntil([&] {
        // The predicate runs from the first pump on, when no login may have arrived, and back() on
        // an empty list is undefined.
        return !backend.Logins().empty() &&
               backend.UserPropertiesOf(backend.Logins().back().deviceId) == R"({"varkelid":"adj-early"})";
    }));
    // Leaves room for a second send or another question to the provider before both counts are
    // checked.
    PumpSeconds(0.2);
    EXPECT_EQ(RequestsTo("/api/user/set"), 1u);
    EXPECT_EQ(asked, 1) << "a known id is not asked for again";
}

INSTANTIATE_TEST_SUITE_P(SynchronousAndAsynchronousProviders, AttributionBeforeLoginTest, ::testing::Bool());

TEST_F(SdkWritersTest, AProviderThatNeverAnswersIsRetriedFiveTimes) {
    MakeClient();
    int asked = 0;
    client->SetAdjustInvokeTime(0.02f);
    client->SetFunctionGetAdjustId(VarkelClientCore::AdjustIdProvider([&] {
        ++asked;
        return std::string();
    }));
    // A second is about fifty intervals of 0.02 s, so a provider that was asked without limit
    // would go far past six.
    PumpSeconds(1.0);
    EXPECT_EQ(asked, 6);  // the first try and five retries
    EXPECT_EQ(RequestsTo("/api/user/set"), 0u);
}

// The client is neither logged in nor started with Init: the permission depends on pumped time
// alone. With the delay at 1 second, 1.2 seconds open it, and the reset starts the wait again.
TEST_F(SdkWritersTest, ScorePostsArePacedByFixedSteps) {
    MakeClient(false);
    EXPECT_FALSE(client->IsAllowSendScore());
    Constants::SetDelayTimeSendScore(1);
    PumpSeconds(1.2);
    EXPECT_TRUE(client->IsAllowSendScore());
    client->ResetTimeSendScore();
    EXPECT_FALSE(client->IsAllowSendScore());
}

}  // namespace
}  // namespace jambry::sdktest
