/*
 * Holds one set of replaceable functions for the whole run and reports which of them have been
 * replaced. Get builds the set from Defaults on first use; other layers assign their own functions
 * into it, and Reset puts the defaults back. For the link registry, SeamSet compares the current
 * function's type with that of a default, which works because each replacement normally has a type
 * of its own.
 */
#include "kitchen/LevelSeams.h"

#include "core/EventPassDataController.h"
#include "engine/Link.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <memory>
#include <type_traits>

namespace jambry {

namespace {

// A value outside the four cases leaves the switch and is logged as "unknown".
const char* StatusName(LevelTrackingStatus s) {
    switch (s) {
        case LevelTrackingStatus::start: return "start";
        case LevelTrackingStatus::win: return "win";
        case LevelTrackingStatus::lose: return "lose";
        case LevelTrackingStatus::quit: return "quit";
    }
    return "unknown";
}

// The default of a seam that runs every frame or every serve: it logs its first call in the run
// (so a missing link shows once) and does nothing.
// A seam with a result answers its type's zero value (false: nothing was done).
template <class R, class... A>
std::function<R(A...)> LogsFirstCall(const char* seam) {
    // The flag is shared because copying a std::function copies its target: with a plain bool,
    // each copy would log a first call of its own. Each call of Defaults makes new flags, so after
    // a Reset the line can appear again.
    auto logged = std::make_shared<bool>(false);
    // Only the pointer to the name is kept, so the name must outlive the function; string literals
    // do.
    return [logged, seam](A...) -> R {
        if (!*logged) {
            *logged = true;
            engine::Log::Info("Level: {} called; not linked yet, nothing done", seam);
        }
        if constexpr (!std::is_void_v<R>) return R{};
    };
}

}  // namespace

// Gives every function member a target, because calling an empty std::function throws. Only
// buyRubyPanel is left empty. A new function seam needs a default here too.
LevelSeams LevelSeams::Defaults() {
    LevelSeams s;
    s.onCollectLike = LogsFirstCall<void>("onCollectLike");
    s.onDoCombo = LogsFirstCall<void, int>("onDoCombo");
    s.onServeFood = LogsFirstCall<void, int>("onServeFood");
    s.checkAchivementWinAllChapter = LogsFirstCall<void, int>("checkAchivementWinAllChapter");
    s.onWinUseItems = LogsFirstCall<void, const std::vector<int>&>("onWinUseItems");
    s.logEventLevelStart = [](const std::string& level) {
        platform::Services::analytics().LogEvent("level_start", {{"level_name", level}});
    };
    s.logEventLevelEnd = [](const std::string& level) {
        platform::Services::analytics().LogEvent("level_end", {{"level_name", level}});
    };
    s.levelLog = [](int chapter, int id, LevelTrackingStatus status, int duration) {
        engine::Log::Info("Level log: {}-{} {} after {} s", chapter, id, StatusName(status), duration);
    };
    s.setProperty = [](const std::string& name, const std::string& value) {
        platform::Services::analytics().SetUserProperty(name, value);
    };
    s.logEventBooster = [](const std::string& item, const std::string& level) {
        platform::Services::analytics().LogEvent("booster_used", {{"source", item}, {"level", level}});
    };
    s.logEventAction = [](const std::string& action, const std::string& popup, int item) {
        // The popup's name becomes the parameter's key and the item its value: ("open", "shop", 3)
        // is sent as event "open" with shop = "3".
        platform::Services::analytics().LogEvent(action, {{popup, std::to_string(item)}});
    };
    s.logEventSpend = [](int value, const std::string& spend, const std::string& actionName) {
        engine::Log::Info("Level: spend {} {} on {}", value, spend, actionName);
    };
    s.logResourceSpend = [](int level, const std::string& currency, const std::string& source, int amount) {
        engine::Log::Info("Level: resource spend {} {} from {} (level {})", amount, currency, source, level);
    };
    s.adsLogInterstitial = [](int level, const std::string& where) {
        engine::Log::Info("Level: interstitial at {} (level {})", where, level);
    };
    s.funnelLog = [](const std::string& funnel, int priority, const std::string& action) {
        engine::Log::Info("Level: funnel {} step {} {}", funnel, priority, action);
    };
    // Without the ad policy no interstitial is shown and no ad slot is open.
    s.canShowIntersAds = [](int, int, int) { return false; };
    // The callback has to run although nothing was shown, or a caller that continues from it would
    // never go on.
    s.showInterstitial = [](std::function<void()> onClosed, const std::string& place) {
        engine::Log::Info("Level: interstitial {} requested; none shown", place);
        if (onClosed) onClosed();
    };
    s.canShowAds = [](const std::string&) { return false; };
    s.resetTimeStamp = [] {};
    // Both preferences fall back to 0, so on a new install the first test already fails and the
    // answer is false.
    s.seasonPassActive = [] {
        auto* pass = EventPassDataController::instance.get();
        return engine::PlayerPrefs::GetInt("HasShowEventPass", 0) == 1 &&
               engine::PlayerPrefs::GetInt("EP_Set_Active_False", 0) == 0 && pass && pass->GetActiveEvent();
    };
    return s;
}

LevelSeams& LevelSeams::Get() {
    // A local static is built at the first call, so code that runs during static initialisation
    // also finds the defaults in place.
    static LevelSeams seams = Defaults();
    return seams;
}

// Assigns into the same object, so references obtained from Get stay valid, but installed
// functions and buyRubyPanel are lost.
void LevelSeams::Reset() { Get() = Defaults(); }

namespace {

// Each seam is a link of the level layer: set once the seams of the run hold another function than
// the defaults (a default that logs is no service). The season pass's gate is its own default.
template <auto Member>
bool SeamSet(const void*) {
    // A separate set of defaults serves for comparison: the same lambda has the same type in every
    // set, so an untouched seam compares equal. An empty seam counts as not set, and one whose
    // default is empty, like buyRubyPanel, counts as set once it holds anything.
    static const LevelSeams defaults = LevelSeams::Defaults();
    const auto& now = LevelSeams::Get().*Member;
    const auto& fallback = defaults.*Member;
    return now && (!fallback || now.target_type() != fallback.target_type());
}

// The name is used twice, as text for the registry entry and as the member pointer that selects
// the SeamSet instance, so the two cannot drift apart.
#define JAMBRY_SEAM(name) engine::LinkRegistry::Add({"LevelSeams::" #name, "kitchen", nullptr, &SeamSet<&LevelSeams::name>, nullptr})
// The value itself is of no interest: initialising it runs the registrations before the program
// uses the list.
[[maybe_unused]] const bool registered = [] {
    JAMBRY_SEAM(logEventLevelStart);
    JAMBRY_SEAM(logEventLevelEnd);
    JAMBRY_SEAM(levelLog);
    JAMBRY_SEAM(setProperty);
    JAMBRY_SEAM(logEventBooster);
    JAMBRY_SEAM(logEventAction);
    JAMBRY_SEAM(logEventSpend);
    JAMBRY_SEAM(logResourceSpend);
    JAMBRY_SEAM(adsLogInterstitial);
    JAMBRY_SEAM(funnelLog);
    JAMBRY_SEAM(onCollectLike);
    JAMBRY_SEAM(onDoCombo);
    JAMBRY_SEAM(onServeFood);
    JAMBRY_SEAM(checkAchivementWinAllChapter);
    JAMBRY_SEAM(onWinUseItems);
    JAMBRY_SEAM(canShowIntersAds);
    JAMBRY_SEAM(showInterstitial);
    JAMBRY_SEAM(canShowAds);
    JAMBRY_SEAM(resetTimeStamp);
    JAMBRY_SEAM(buyRubyPanel);
    return true;
}();
#undef JAMBRY_SEAM
}  // namespace

}  // namespace jambry
