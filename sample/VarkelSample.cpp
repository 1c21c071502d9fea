/*
 * Exercises the SDK from one component. Awake subscribes to the client's events, and a successful
 * login updates the status label and sends a first batch of claims and level events. The remaining
 * actions, some of them bound to keys in Update, each start their own SDK calls, whose replies
 * arrive in callbacks. Callbacks that need the component hold a Ref and check it first, since the
 * scene may have gone in the meantime.
 */
#include "sample/VarkelSample.h"

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "sdk/VarkelAnalytics.h"
#include "sdk/VarkelCore.h"
#include "sdk/duration/DurationWatcher.h"
#include "sdk/net/JsonHelper.h"
#include "sdk/ranking/VarkelEventProgress.h"
#include "sdk/ranking/VarkelEventTimeline.h"
#include "sdk/VarkelSettings.h"
#include "sdk/services/VarkelNotificationData.h"
#include "sdk/services/VarkelUser.h"
#include "sdk/wire/AppInfo.h"

namespace jambry::sample {

namespace {

// The action is taken by value, so the coroutine keeps its own copy through the wait; a reference
// could dangle once the caller's loop has moved on.
engine::Routine DelayRun(std::function<void()> action, float delay) {
    co_await engine::WaitForSeconds(delay);
    action();
}

engine::Json PlayersJson(const std::vector<UserData>& players) {
    // Starting from an explicit array makes an empty player list print as [] and not as null.
    engine::Json a = engine::Json::array();
    for (const auto& p : players)
        a.push_back({{"userId", p.userId}, {"userName", p.userName}, {"avatar", p.avatar}, {"score", p.score}, {"isSelf", p.isSelf}});
    return a;
}

}  // namespace

void VarkelSample::Awake() {
    engine::Log::Info("Platform: Linux");
    engine::Ref<VarkelSample> self(this);
    // The handler goes through the Ref instead of a bare this. The ids from these three Add calls
    // are kept so that OnDestroy can undo each subscription.
    loginId_ = VarkelClientCore::OnLoginSuccess.Add([self] {
        if (auto* s = self.get()) s->OnLoginSuccess();
    });
    apiErrorId_ = VarkelClientCore::OnApiError.Add([self](const std::string&, std::int64_t, const std::string& message) {
        if (auto* s = self.get(); s && s->txtErrorMessage) s->txtErrorMessage->text = message;
    });
    maintainId_ = VarkelClientCore::OnMaintain.Add([](const std::string& message) { engine::Log::Info("Main tain: {}", message); });
}

void VarkelSample::Start() {
    const auto settings = VarkelSettings::LoadSettings();
    if (!settings) return;
    // Each unit is looked up on its own, so a missing banner1 doesn't stop banner2 from being
    // logged.
    if (auto unit = settings->GetMAXAdUnit("banner1")) engine::Log::Info("maxBannerUnit: {}", unit->adUnitId);
    if (auto unit = settings->GetMAXAdUnit("banner2")) engine::Log::Info("maxBannerUnit2: {}", unit->adUnitId);
}

engine::Routine VarkelSample::IEDelay() {
    co_await engine::WaitForSeconds(1);
    VarkelUser::SetUserProperties(std::vector<Property>{Property(PropertyPreset::receiveData, "")});
}

void VarkelSample::OnDestroy() {
    // Each id goes back to the event that issued it; the three are not interchangeable.
    VarkelClientCore::OnLoginSuccess.Remove(loginId_);
    VarkelClientCore::OnApiError.Remove(apiErrorId_);
    VarkelClientCore::OnMaintain.Remove(maintainId_);
}

void VarkelSample::Update() {
    using engine::Input;
    using engine::Key;
    // One action per frame at most, in this order: Escape pressed together with Return only
    // updates the progress score.
    if (Input::GetKeyDown(Key::Escape)) OnProgressScore();
    else if (Input::GetKeyDown(Key::Backspace)) OnRankingEvents();
    else if (Input::GetKeyDown(Key::Return)) OnFinishedEvents();
    else if (Input::GetKeyDown(Key::S)) OnStartWatch();
    else if (Input::GetKeyDown(Key::E)) OnStopWatch();
}

void VarkelSample::OnLoginSuccess() {
    auto* client = VarkelCore::ExistingInstance();
    if (!client) return;
    if (txtStatus) txtStatus->text = "Login Success: " + client->GetLoginInfo().deviceId;
    if (auto date = client->GetInstallDate()) engine::Log::Info("installDate: {}", *date);
    // Runs on each login success the client reports, so a second one sends the whole batch again.
    Sample();
}

void VarkelSample::Sample() {
    // The empty callbacks mean that neither the claimed item nor an error is handled here.
    VarkelNotificationData::ClaimNotificationData("68d5fcaf7f2bbe1dccbb4fb2", {}, {});
    VarkelNotificationData::ClaimNotificationDatas({"68d60cbd7f2bbe1dccbd7147", "68d60cbd7f2bbe1dccbd7149", "68d5fcaf7f2bbe1dccbb4fb2"},
                                                   {}, {});
    // Each level's start is logged before its win, and one level is finished before the next
    // begins.
    VarkelAnalytics::LevelLog("1_1_1", LevelTrackingStatus::start, "A", "2", "");
    VarkelAnalytics::LevelLog("1_1_1", LevelTrackingStatus::win, "A", "2", "");
    VarkelAnalytics::LevelLog("1_2_1", LevelTrackingStatus::start, "A", "2", "");
    VarkelAnalytics::LevelLog("1_2_1", LevelTrackingStatus::win, "A", "2", "");
}

void VarkelSample::SendEvent() {
    // One row per resource movement. The pointers refer to string literals, which live as long as
    // the program.
    struct Flow {
        const char* level;
        FlowType type;
        const char* currency;
        const char* detail;
        std::int64_t amount;
    };
    // Amounts are positive in both directions; the type alone tells spending from earning. The
    // first row logs 5 gem spent on buy_item_t_01 in level 1_1_1, the second 5 gem earned through
    // ads_relax.
    for (const auto& f : {Flow{"1_1_1", FlowType::spend, "gem", "buy_item_t_01", 5}, Flow{"1_2_1", FlowType::earn, "gem", "ads_relax", 5},
                          Flow{"1_3_1", FlowType::spend, "energy", "r_04", 6}, Flow{"1_4_1", FlowType::earn, "energy", "r_46", 50},
                          Flow{"1_5_1", FlowType::spend, "coin", "decoration_d_03", 200}, Flow{"1_6_1", FlowType::earn, "coin", "b_2", 20}})
        VarkelAnalytics::ResourceLog(f.level, f.type, f.currency, "map_1", f.detail, f.amount, "A", "2", "");
    engine::Log::Info("Write AdsLog");
    VarkelAnalytics::AdImpressionLog("1_1_1", AdPlatform::Ironsource, "facebook", "rewarded_video", 0.018829, "A", "2", "");
    VarkelAnalytics::AdsLog("1_1_1", AdType::videoReward, "pearl_gem", "A", "2", AdActionType::show, "");
    VarkelAnalytics::AdsLog("1_2_1", AdType::videoReward, "pearl_gem", "A", "2", AdActionType::click, "");
    VarkelAnalytics::AdsLog("1_3_1", AdType::videoReward, "pearl_gem", "A", "2", AdActionType::view, "");
}

void VarkelSample::CheckJsonLibrary() {
    // The label can end in three ways: success for non-empty text, "Parser fail" for empty text,
    // and the exception message if building or serialising throws. A throw is logged even when
    // there is no label.
    try {
        AppInfo info;
        AdjustInfo adjust;
        adjust.appTokenKey = "app-token-placeholder";
        adjust.environment = "production";
        info.SetAdjustInfo(adjust);
        const auto text = engine::ToJsonText(info);
        if (txtJsonLibraryStatus) txtJsonLibraryStatus->text = text.empty() ? "Parser fail" : "Parser success";
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        if (txtJsonLibraryStatus) txtJsonLibraryStatus->text = "Parser fail exception";
    }
}

// The current value is sent and only then raised: with score at 7, this call sends 7 and the next
// one sends 8.
void VarkelSample::OnProgressScore() { VarkelEventProgress::UpdateScore("64acb5dec17ff6e545ff099b", score++); }

void VarkelSample::OnRankingEvents() {
    // The two requests are independent: the timeline query is issued without waiting for the
    // progress reply.
    VarkelEventProgress::GetEventData(
        "level7", [](const VarkelEventProgress::EventData& e) { engine::Log::Info("Event Progress {}", e.id); }, {});
    VarkelEventTimeline::GetActiveEventsData(
        20,
        [](const std::vector<VarkelEventTimeline::EventData>& events) {
            for (const auto& e : events) {
                engine::Log::Info("Active event {}", e.id);
                // Runs once per active event, so three events mean three updates of 250 and three
                // leaderboards in the log. With no active events nothing is sent.
                VarkelEventTimeline::UpdateScoreAndGetLeaderBoard(
                    e.id, 250, [](const std::vector<UserData>& players) { engine::Log::Info("{}", engine::JsonDump(PlayersJson(players))); },
                    {});
            }
        },
        {});
}

void VarkelSample::OnFinishedEvents() {
    engine::Ref<VarkelSample> self(this);
    // These two capture nothing, so they can be copied into both requests and their delayed
    // claims, and still work after the component has gone.
    auto claimed = [] { engine::Log::Info("Claim reward succeeded"); };
    auto failed = [](std::int64_t, const std::string&) { engine::Log::Info("Claim reward failed"); };
    VarkelEventProgress::GetFinishEvents(
        [self, claimed, failed](const std::vector<VarkelEventProgress::EventFinishedData>& events) {
            for (const auto& e : events) {
                engine::Log::Info("Finished progress event {} top {}", e.id, e.top);
                // Every finished event is claimed at once and, while the component lives, again
                // after a 3 second delay: two events give four claims.
                VarkelEventProgress::ClaimReward(e.id, claimed, failed);
                // The delayed claim runs as a routine of this component, hence the check. The id
                // is copied because e refers to an element of the reply's list, which need not
                // last until the delay is over.
                if (auto* s = self.get())
                    s->StartRoutine(DelayRun([id = e.id, claimed, failed] { VarkelEventProgress::ClaimReward(id, claimed, failed); }, 3));
            }
        },
        {});
    // Follows the same pattern for timeline events, whose claims must go through
    // VarkelEventTimeline.
    VarkelEventTimeline::GetFinishEvents(
        [self, claimed, failed](const std::vector<VarkelEventTimeline::EventFinishedData>& events) {
            for (const auto& e : events) {
                engine::Log::Info("Finished timeline event {} top {}", e.id, e.top);
                VarkelEventTimeline::ClaimReward(e.id, claimed, failed);
                if (auto* s = self.get())
                    s->StartRoutine(DelayRun([id = e.id, claimed, failed] { VarkelEventTimeline::ClaimReward(id, claimed, failed); }, 3));
            }
        },
        {});
}

// Start and stop are paired by the "map_1" key, so both must use the same name.
void VarkelSample::OnStartWatch() { DurationWatcher::StartWatch("map_1"); }

void VarkelSample::OnStopWatch() { engine::Log::Info("Duration: {}", DurationWatcher::StopWatch("map_1")); }

}  // namespace jambry::sample
