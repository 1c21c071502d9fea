/*
 * Connects the analytics components to the rest of the game through replaceable function hooks.
 * Add puts the three facades on a host object and then calls Link, which fills the hooks in
 * ServiceLinks, PopupLinks and LevelSeams. Game code calls a hook, and the hook forwards to
 * whichever facade is live at that moment, so callers need not depend on these classes.
 */
#include "ads/AnalyticsFacades.h"

#include "ads/APIController.h"
#include "ads/FirebaseTrackings.h"
#include "ads/VarkelController.h"
#include "core/PopupLinks.h"
#include "core/ServiceLinks.h"
#include "kitchen/LevelSeams.h"

namespace jambry {

// With a null host nothing is linked either, and the hooks keep whatever they held before.
void AnalyticsFacades::Add(engine::GameObject* host) {
    if (!host) return;
    host->AddComponent<FirebaseTrackings>();
    host->AddComponent<APIController>();
    host->AddComponent<VarkelController>();
    Link();
}

// Each hook looks up its facade when it is called instead of capturing a pointer here. Link
// therefore does not depend on when the components claim their instances, no hook holds on to a
// destroyed facade, and a call made while none is live does nothing. Running Link again only
// assigns the hooks anew, so events are not doubled.
void AnalyticsFacades::Link() {
    ServiceLinks::funnelLog = [](const std::string& funnel, int priority, const std::string& action,
                                 const std::string& group, const std::string& subGroup, const std::string& userType) {
        if (auto* v = VarkelController::Instance()) v->FunnelLog(funnel, priority, action, group, subGroup, userType);
    };
    ServiceLinks::logPayingType = [] {
        if (auto* f = FirebaseTrackings::Instance()) f->LogPayingType();
    };
    ServiceLinks::adjustLogLevel = [](const std::string& token) {
        if (auto* a = APIController::Instance()) a->AdjustLog_Level(token);
    };
    ServiceLinks::setProperty = [](const std::string& name, const std::string& value) {
        if (auto* a = APIController::Instance()) a->SetProperty(name, value);
    };
    ServiceLinks::setUserProperty = [] {
        if (auto* a = APIController::Instance()) a->SetUserProperty();
    };
    ServiceLinks::logEventTutStart = [] {
        if (auto* a = APIController::Instance()) a->LogEventTutStart();
    };
    ServiceLinks::logEventUserTutStartUpgrade = [] {
        if (auto* a = APIController::Instance()) a->LogEventUserTutStartUpgrade();
    };

    PopupLinks::logEventEarn = [](int value, const std::string& earn, const std::string& actionName) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventEarn(value, earn, actionName);
    };
    PopupLinks::logEventAds = [](const std::string& state, const std::string& adsName) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventAds(state, adsName);
    };
    PopupLinks::logResourceEarn = [](int level, const std::string& currency, const std::string& source, int amount) {
        if (auto* v = VarkelController::Instance()) v->LogResourceEarn(level, currency, source, amount);
    };
    // The popup knows just the level and the place of the ad; the remaining arguments of the
    // facade are filled in here.
    PopupLinks::adsLogReward = [](int level, const std::string& adWhere) {
        if (auto* v = VarkelController::Instance()) v->AdsLogReward(level, adWhere, "", "");
    };

    // Taken by reference, so the assignments below change the shared object that the level code
    // reads, not a copy.
    auto& level = LevelSeams::Get();
    level.logEventLevelStart = [](const std::string& levelString) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventLevelStart(levelString);
    };
    level.logEventLevelEnd = [](const std::string& levelString) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventLevelEnd(levelString);
    };
    // Chapter, level, status and duration pass through unchanged; the last two arguments are fixed
    // here because the level code does not supply them.
    level.levelLog = [](int chapter, int id, LevelTrackingStatus status, int duration) {
        if (auto* v = VarkelController::Instance()) v->LevelLog(chapter, id, status, duration, "", "");
    };
    level.setProperty = [](const std::string& name, const std::string& value) {
        if (auto* a = APIController::Instance()) a->SetProperty(name, value);
    };
    level.logEventBooster = [](const std::string& item, const std::string& levelString) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventBooster(item, levelString);
    };
    level.logEventAction = [](const std::string& action, const std::string& popup, int item) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventAction(action, popup, item);
    };
    level.logEventSpend = [](int value, const std::string& spend, const std::string& actionName) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventSpend(value, spend, actionName);
    };
    level.logResourceSpend = [](int levelNumber, const std::string& currency, const std::string& source, int amount) {
        if (auto* v = VarkelController::Instance()) v->LogResourceSpend(levelNumber, currency, source, amount);
    };
    level.adsLogInterstitial = [](int levelNumber, const std::string& where) {
        if (auto* v = VarkelController::Instance()) v->AdsLogInterstitial(levelNumber, where, "", "");
    };
    // This hook is narrower than the one in ServiceLinks: it has no parameters for group, subgroup
    // or user type. A level step that must carry the paying type has to go through the wider hook
    // or through APIController, whose Funnel adds it.
    level.funnelLog = [](const std::string& funnel, int priority, const std::string& action) {
        if (auto* v = VarkelController::Instance()) v->FunnelLog(funnel, priority, action, "", "", "");
    };
}

}  // namespace jambry
