/*
 * Turns game happenings into named analytics events and user properties. A logging method packs
 * its arguments into a closure, Later hands that to the SendLater routine, and after the delay the
 * closure reaches the analytics service, events by way of Send. Closures hold copies, because the
 * caller's strings may be gone by then. Arguments and the current level are fixed at the call,
 * while scene, ad position and piggy level are read when the event goes out.
 */
#include "ads/FirebaseTrackings.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/GameObject.h"
#include "platform/Services.h"

#include <fmt/format.h>

namespace jambry {

namespace {

// Gives an empty text while there is no data controller, so callers need no check of their own.
std::string Paying() { return Data() ? Data()->PayingType() : std::string(); }

// Takes the closure by value so that it lives in the routine's own frame across the wait; a
// reference would point at an argument that is gone by then.
engine::Routine SendLater(float delay, std::function<void()> send) {
    co_await engine::WaitForSeconds(delay);
    send();
}

}  // namespace

void FirebaseTrackings::Awake() {
    if (!instance) instance = this;
    // Stands outside the check above, so a later facade's object is kept across scene loads too.
    engine::DontDestroyOnLoad(gameObject());
}

void FirebaseTrackings::Later(std::function<void()> send) { StartRoutine(SendLater(SendDelay, std::move(send))); }

void FirebaseTrackings::Send(const std::string& name, const platform::AnalyticsParams& params) {
    platform::Services::analytics().LogEvent(name, params);
}

// Needs both controllers and a current level; otherwise the empty result tells the failure reports
// to send nothing. Chapter 2, level id 5 and a stored state of 1 give 2_5_1.
std::string FirebaseTrackings::CurrentLevelText() {
    auto* levels = LevelDataController::instance.get();
    auto* data = Data();
    if (!levels || !levels->currentLevel || !data) return {};
    const auto& l = *levels->currentLevel;
    return fmt::format("{}_{}_{}", l.chapter, l.id, data->GetLevelState(l.chapter, l.id));
}

void FirebaseTrackings::LogEventEarn(int value, const std::string& earn, const std::string& actionName) {
    Later([value, earn, actionName] {
        Send("earn_virtual_currency", {{"virtual_currency_name", earn}, {"value", value}, {"item_name", actionName}});
    });
}

void FirebaseTrackings::LogEventSpend(int value, const std::string& spend, const std::string& actionName) {
    Later([value, spend, actionName] {
        Send("spend_virtual_currency", {{"virtual_currency_name", spend}, {"value", value}, {"item_name", actionName}});
    });
}

void FirebaseTrackings::LogEventLevelStart(const std::string& level) {
    Later([level] { Send("level_start", {{"level_name", level}}); });
}

void FirebaseTrackings::LogEventLevelEnd(const std::string& level) {
    Later([level] { Send("level_end", {{"level_name", level}}); });
}

void FirebaseTrackings::LogEventBooster(const std::string& itemName, const std::string& level) {
    Later([itemName, level] { Send("booster_used", {{"source", itemName}, {"level_name", level}}); });
}

void FirebaseTrackings::LogEventAds(const std::string& state, const std::string& adsName) {
    Later([state, adsName] { Send(state, {{"source", adsName}}); });
}

void FirebaseTrackings::LogEventAction(const std::string& acName, const std::string& popupName, int item) {
    // The popup name becomes the parameter's key and the item its value, so two popups yield two
    // different parameters.
    Later([acName, popupName, item] { Send(acName, {{popupName, item}}); });
}

void FirebaseTrackings::LogEventMini(const std::string& eventname, const std::string& state) {
    Later([eventname, state] { Send(eventname, {{"action", state}}); });
}

void FirebaseTrackings::LogEventShopBuySuccess(const std::string& type, const std::string& id) {
    Later([type, id] { Send("shop_inapp_success", {{"source", type}, {"item_name", id}}); });
}

void FirebaseTrackings::LogEventPiggy(int ruby) {
    Later([ruby] {
        // Read at sending time: piggy level 3 gives the source piggy3, missing data gives piggy0.
        int level = Data() ? Data()->PbLevel() : 0;
        Send("tracking_piggy", {{"source", "piggy" + std::to_string(level)}, {"value", ruby}});
    });
}

void FirebaseTrackings::LogPayingType() {
    // Read before the wait, so the property keeps the type as it stood at the call.
    std::string paying = Paying();
    Later([paying] { platform::Services::analytics().SetUserProperty("paying_type", paying); });
}

void FirebaseTrackings::LogNEvent(const std::string& eventName) {
    Later([eventName] { Send(eventName, {}); });
}

void FirebaseTrackings::LogEventAdsFullLoad() {
    // Load events take their source from _scene, show and click events from posiAdsShow.
    Later([] { Send("ad_inter_load", {{"source", Data() ? Data()->_scene : std::string()}}); });
}

void FirebaseTrackings::LogEventAdsFullShowSuc() {
    Later([] { Send("ad_inter_show", {{"source", Data() ? Data()->posiAdsShow : std::string()}}); });
}

void FirebaseTrackings::LogEventAdsFullClick() {
    Later([] { Send("ad_inter_click", {{"source", Data() ? Data()->posiAdsShow : std::string()}}); });
}

void FirebaseTrackings::LogEventAdsFullShowFail(const std::string& msg) {
    // Taken before the wait, since the level may have been left when the event goes out.
    std::string level = CurrentLevelText();
    if (level.empty()) return;
    Later([level, msg] {
        Send("ad_inter_show_fail",
             {{"source", Data() ? Data()->posiAdsShow : std::string()}, {"level_name", level}, {"errormsg", msg}});
    });
}

// Shares the show failure's event name and its rule of staying silent without a level.
void FirebaseTrackings::LogEventAdsFail(const std::string& msg) { LogEventAdsFullShowFail(msg); }

void FirebaseTrackings::LogEventAdsFullLoadFail(const std::string& msg) {
    std::string level = CurrentLevelText();
    if (level.empty()) return;
    Later([level, msg] {
        Send("ad_inter_load_fail",
             {{"source", Data() ? Data()->_scene : std::string()}, {"level_name", level}, {"errormsg", msg}});
    });
}

std::string FirebaseTrackings::TypeUser() const { return Paying(); }

void FirebaseTrackings::LogEventFirstInapp(const std::string& /*packageId*/) {}

}  // namespace jambry
