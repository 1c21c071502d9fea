/*
 * Turns game happenings into calls on the analytics and attribution services. The LogEvent methods
 * build a name and parameters for Send, and some tutorial and level ones also report a funnel
 * step, which Funnel passes to VarkelController together with the player's paying type. Currency
 * and certificate events first ask SkipTestUser and stop there for a test user. RetentionStep is a
 * separate, delayed path whose state lives in PlayerPrefs, so its day counting carries over from
 * one run of the game to the next.
 */
#include "ads/APIController.h"

#include "ads/VarkelController.h"
#include "core/DataController.h"
#include "core/SingletonSlot.h"
#include "core/TextParse.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/Attribution.h"
#include "platform/Services.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace jambry {

namespace {


// The parameter is unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void SetAnalyticsProperty(const std::string& name, const std::string& value) {
    platform::Services::analytics().SetUserProperty(name, value);
}

// Accepts the text only if strtod consumes all of it after trimming: "12.5" gives 12.5, while
// "12.5x", blank text and an overflowing "1e999" give nullopt. The caller can thus tell a damaged
// value from a real zero.
std::optional<double> ReadSeconds(const std::string& text) {
    std::string t = TextParse::Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

void APIController::Awake() { SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject); }

void APIController::Send(const std::string& name, const platform::AnalyticsParams& params) {
    platform::Services::analytics().LogEvent(name, params);
}

// Without player data this is false, so the guarded events are still sent.
bool APIController::SkipTestUser() { return Data() && Data()->IsTestUser(); }

std::string APIController::TypeUser() const { return Data() ? Data()->PayingType() : std::string(); }

void APIController::SetProperty(const std::string& name, const std::string& property) {
    SetAnalyticsProperty(name, property);
}

void APIController::SetUserProperty() { StartRoutine(RetentionStep(RetentionDelay)); }

// Sends the retention properties at most once for each new day count. A second pass on the same
// day finds first_date and retent_date already stored and sends nothing, so it can be started from
// more than one place.
engine::Routine APIController::RetentionStep(float delay) {
    co_await engine::WaitForSeconds(delay);
    std::string first = engine::PlayerPrefs::GetString("first_date", "");
    double now = DataController::NowUtc();
    // No stored date means a first run: day 1 is reported at once, and days_played is stored as 2
    // because the preference holds the number to send next time, not the one just sent.
    if (first.empty()) {
        SetAnalyticsProperty("retent_type", "0");
        SetAnalyticsProperty("days_played", "1");
        engine::PlayerPrefs::SetInt("days_played", 2);
        engine::PlayerPrefs::SetString("first_date", fmt::format("{}", now));
        co_return;
    }
    int daysPlayed = engine::PlayerPrefs::GetInt("days_played", 1);
    auto firstSeconds = ReadSeconds(first);
    // Returning here leaves the preferences untouched, so an unreadable date neither counts a day
    // nor restarts the retention period.
    if (!firstSeconds) {
        engine::Log::Warning("The first-run date \"{}\" does not read as a time; retention not sent", first);
        co_return;
    }
    int retentDate = engine::PlayerPrefs::GetInt("retent_date", 0);
    // Days are whole 24-hour spans since the first run, not calendar days: 250000 seconds later is
    // 2.89 spans, which truncates to 2. The clamp comes before the cast because converting a
    // double outside the range of int is undefined.
    double span = std::trunc((now - *firstSeconds) / 86400.0);
    int days = static_cast<int>(std::clamp(span, -1e9, 1e9));
    // retent_date holds the last day count sent. With a first return on day 1 and the next on day
    // 5, the pairs sent are days_played 2 with retent_type 1, then days_played 3 with retent_type
    // 5: one counts active days, the other elapsed days.
    if (std::abs(days) > retentDate) {
        SetAnalyticsProperty("days_played", std::to_string(daysPlayed));
        SetAnalyticsProperty("retent_type", std::to_string(days));
        engine::PlayerPrefs::SetInt("retent_date", days);
        engine::PlayerPrefs::SetInt("days_played", daysPlayed + 1);
    }
}

void APIController::AdjustLog_Level(const std::string& eventToken) {
    platform::AttributionEvent e;
    e.token = eventToken;
    platform::Services::attribution().TrackEvent(e);
}

// The step is dropped when no VarkelController is live. Group and subgroup are not used by the
// steps of this class.
void APIController::Funnel(const std::string& funnelName, int priority, const std::string& actionName) {
    if (auto* v = VarkelController::Instance()) v->FunnelLog(funnelName, priority, actionName, "", "", TypeUser());
}

void APIController::LogEventPass(const std::string& value) { Send("event_pass", {{"action", value}}); }
void APIController::LogEventPassReward(const std::string& value) { Send("event_pass_reward", {{"source", value}}); }
void APIController::LogEventPassRewardGolden(const std::string& value) {
    Send("event_pass_reward_golden", {{"source", value}});
}

// Ruby and gold share the same earn and spend event names, so virtual_currency_name is what
// separates them in the reports.
void APIController::LogEventEarnRuby(int rubyAmount, const std::string& source) {
    if (SkipTestUser()) return;
    Send("earn_virtual_currency", {{"virtual_currency_name", "ruby"}, {"value", rubyAmount}, {"item_name", source}});
}
void APIController::LogEventSpentRuby(int rubyAmount, const std::string& source) {
    if (SkipTestUser()) return;
    Send("spend_virtual_currency", {{"virtual_currency_name", "ruby"}, {"value", rubyAmount}, {"item_name", source}});
}
void APIController::LogEventSpentGold(int goldAmount, const std::string& source) {
    if (SkipTestUser()) return;
    Send("spend_virtual_currency", {{"virtual_currency_name", "gold"}, {"value", goldAmount}, {"item_name", source}});
}
void APIController::LogEventEarnGold(int goldAmount, const std::string& source) {
    if (SkipTestUser()) return;
    Send("earn_virtual_currency", {{"virtual_currency_name", "gold"}, {"value", goldAmount}, {"item_name", source}});
}

void APIController::LogEventUseItem(const std::string& itemName, const std::string& para_level_name) {
    Send("booster_used", {{"source", itemName}, {"level_name", para_level_name}});
}
void APIController::LogEventYearBuySuccess(const std::string& nameEvent) { Send("event_year", {{"source", nameEvent}}); }
// The item name itself becomes the event name here, unlike the other item event, which sends it as
// a parameter.
void APIController::LogEventUseVipItem(const std::string& itemName, const std::string& level) {
    Send(itemName, {{"level_name", level}});
}
void APIController::LogEventViewFullAds(const std::string& /*level*/) { Send("ADS_INTER"); }

// The tutorial steps interleave with the level table below in the "Drop Screen" funnel: 2 is this
// start, 3 is level 1, 4 is the upgrade tutorial and 5 is level 4. A new step must fit into that
// order.
void APIController::LogEventTutStart() {
    Send("TutStart_1.1.0");
    Funnel("Drop Screen", 2, "Tut begin");
}
void APIController::LogEventTutComplete() { Send("TutComplete_1.1.0"); }
void APIController::LogEventUserTutStartUpgrade() {
    Send("TutStart_Upgrade");
    Funnel("Drop Screen", 4, "Tut upgrade");
}
void APIController::LogEventUserTutCompleteUpgrade() { Send("TutComplete_Upgrade"); }

// Sends the pass event for any level, then looks for a funnel milestone. Level 13 of chapter 1
// sends "User_Pass_Level_13R1" followed by step 8 of "Drop Screen" and step 2 of "Drop Res".
void APIController::LogEventUserPassLv(int level, int chapter) {
    Send(fmt::format("User_Pass_Level_{}R{}", level, chapter));
    struct Step {
        const char* funnel;
        int priority;
        const char* action;
    };
    // secondFinish limits the row to a pass made while the stored level state is exactly 1. An
    // empty second step has a null funnel, which marks it as absent.
    struct Row {
        int chapter, level;
        bool secondFinish;
        Step first;
        Step second;
    };
    // Each chapter and level pair stands here once, since the search stops at the first match; a
    // second step for the same level belongs in the row's second field. Priorities rise within
    // each funnel.
    static const Row rows[] = {
        {1, 1, false, {"Drop Screen", 3, "Complete level 1"}, {}},
        {1, 2, false, {"Level 1&2", 10, "Complete level 2"}, {}},
        {1, 4, false, {"Drop Screen", 5, "Complete level 4"}, {}},
        {1, 7, false, {"Drop Screen", 6, "Complet level 7"}, {}},
        {1, 10, false, {"Drop Screen", 7, "Complete level 10"}, {}},
        {1, 13, false, {"Drop Screen", 8, "Complete level 13"}, {"Drop Res", 2, "Res 1 level 10"}},
        {1, 15, true, {"Drop Screen", 9, "Complete level 15_2"}, {"Drop Res", 3, "Res 1 complete"}},
        {2, 1, false, {"Drop Screen", 10, "Complete level 16"}, {}},
        {2, 10, false, {"Drop Res", 4, "Res 2 level 10"}, {}},
        {2, 20, true, {"Drop Res", 5, "Res 2 level 20"}, {}},
        {2, 30, true, {"Drop Res", 6, "Res 2 complete"}, {}},
        {3, 10, true, {"Drop Res", 7, "Res 3 complete 10"}, {}},
        {3, 20, true, {"Drop Res", 8, "Res 3 complete 20"}, {}},
        {3, 30, true, {"Drop Res", 9, "Res 3 complete 30"}, {}},
        {3, 40, true, {"Drop Res", 10, "Res 3 complete"}, {}},
    };
    for (const auto& row : rows) {
        if (row.chapter != chapter || row.level != level) continue;
        // The state is read at the moment of the call, so whether the caller updates it before or
        // after logging decides which pass counts. Without player data these rows report nothing.
        if (row.secondFinish && !(Data() && Data()->GetLevelState(chapter, level) == 1)) return;
        Funnel(row.first.funnel, row.first.priority, row.first.action);
        if (row.second.funnel) Funnel(row.second.funnel, row.second.priority, row.second.action);
        return;
    }
}

void APIController::LogEventWatch1Ads(const std::string& adNetwork, const std::string& adUnit,
                                      const std::string& adFormat, double revenue, const std::string& name) {
    // The caller chooses the event name. The currency is fixed, so revenue must already be in US
    // dollars.
    Send(name, {{"ad_platform", "AppLovin"},
                {"ad_source", adNetwork},
                {"ad_unit_name", adUnit},
                {"ad_format", adFormat},
                {"value", revenue},
                {"currency", "USD"}});
}

// Lower-casing makes spellings of an ad name that differ only in case count as one source.
void APIController::LogEventAdsClick(const std::string& adsName) { Send("Ad_click", {{"source", Lower(adsName)}}); }
void APIController::LogEventShowAds(const std::string& adsName) { Send("ads_show", {{"source", Lower(adsName)}}); }
void APIController::LogEventViewAds(const std::string& adsName) { Send("ads_viewed", {{"source", Lower(adsName)}}); }

void APIController::LogEventCertificateTracking(const std::string& certificate, int chapter) {
    if (SkipTestUser()) return;
    Send("chef_certificate", {{"cert_type", certificate}, {"chapter_id", chapter}});
}
// Uses the same event name as the tracking method above; the presence of action_type instead of
// cert_type tells the two apart.
void APIController::LogEventCertiAction(const std::string& action, int chapter) {
    if (SkipTestUser()) return;
    Send("chef_certificate", {{"action_type", action}, {"chapter_id", chapter}});
}
void APIController::LogEventOpenRewardMilestone(const std::string& source) {
    Send("open_gift_milestones_on_level", {{"source", source}});
}
void APIController::LogEventBuySuccessBP(const std::string& levelName) {
    Send("battlepass_user_buy_success", {{"level_name", levelName}});
}
void APIController::LogEventClickBuyBP(const std::string& source, const std::string& levelName) {
    Send("battlepass_user_click_buy", {{"source", source}, {"level_name", levelName}});
}
void APIController::LogEventClaimBpReward(const std::string& source) {
    Send("battlepass_claim_gift_level", {{"source", source}});
}

}  // namespace jambry
