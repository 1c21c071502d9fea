/*
 * Forwards game reports to the SDK's event sink. A public method converts its values, asks Sink
 * for the current sink and calls the matching writer; when there is none, the report is logged and
 * dropped, not kept for later. The task, resource and ad reports go through one private helper per
 * family, which fills the shared arguments. The user type in these reports is read from
 * DataController at the moment of the call, so the userType arguments of the public methods have
 * no effect there. SetProperty bypasses the sink and writes to the platform's analytics service.
 */
#include "ads/VarkelController.h"

#include "ads/APIController.h"
#include "core/DataController.h"
#include "core/SingletonSlot.h"
#include "engine/Log.h"
#include "platform/Services.h"

#include <numeric>

namespace jambry {

namespace {

// Returns null until the SDK has started, which is why callers test the result before using it.
// The event name serves the log line only.
ISdkEventSink* Sink(const char* event) {
    auto* sink = ISdkEventSink::Current();
    if (!sink) engine::Log::Info("SDK event \"{}\" not queued: the SDK has not started", event);
    return sink;
}

}  // namespace

// The claim settles which facade owns the slot; a duplicate takes its whole object with it, not
// just this component.
void VarkelController::Awake() { SingletonSlot::Claim(instance, this, SingletonSlot::Duplicate::DestroyObject); }

// Empty without a data controller, so a report made early still goes out, with an empty user type.
std::string VarkelController::PayingType() {
    auto* data = DataController::Instance.get();
    return data ? data->PayingType() : std::string();
}

// Numbers levels through all chapters by adding the level counts of the chapters before this one.
// Chapter 2, id 3 gives 0 + 15 + 3 = 18, and chapter 3, id 1 gives 0 + 15 + 30 + 1 = 46. The id
// itself is not checked against the chapter's size.
int VarkelController::LevelCountChange(int chapter, int id) {
    // Chapter 1 has nothing before it, and zero or negative chapters must not reach the sum, where
    // they would give a wrong range.
    if (chapter <= 1) return id;
    // Chapter 18 still passes: its sum ends exactly at the table's end and is 575. From chapter 19
    // on the range would run past the table, so the result is 0.
    if (chapter > static_cast<int>(countLevelChap.size())) return 0;
    return id + std::accumulate(countLevelChap.begin(), countLevelChap.begin() + chapter, 0);
}

void VarkelController::FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                                 const std::string& group, const std::string& subGroup, const std::string& /*userType*/) {
    if (auto* s = Sink("funnel_log")) s->FunnelLog(funnelName, priority, actionName, group, subGroup, PayingType());
}

void VarkelController::LevelLog(int chapter, int id, LevelTrackingStatus status, int duration,
                                const std::string& /*group*/, const std::string& /*userType*/) {
    // The level travels as text of the global number, so chapter 2, id 3 is reported as 18. The
    // group argument is not passed on; the writer gets an empty text.
    if (auto* s = Sink("level_log"))
        s->LevelLog(std::to_string(LevelCountChange(chapter, id)), status, duration, "", PayingType(), "");
}

void VarkelController::TaskQuest(int targetLevel, const std::string& taskName, int taskPriority,
                                 TaskQuestStatus status, int duration, const std::string& group) {
    // The three task reports meet here and differ only in the status they pass.
    if (auto* s = Sink("task_quest_log"))
        s->TaskQuestLog(std::to_string(targetLevel), taskName, taskPriority, status, duration, group, PayingType(), "");
}

void VarkelController::TaskQuestStartLog(int targetLevel, const std::string& taskName, int taskPriority, int duration,
                                         const std::string& group, const std::string& /*userType*/) {
    TaskQuest(targetLevel, taskName, taskPriority, TaskQuestStatus::start, duration, group);
}
void VarkelController::TaskQuestCandoneLog(int targetLevel, const std::string& taskName, int taskPriority,
                                           int duration, const std::string& group, const std::string& /*userType*/) {
    TaskQuest(targetLevel, taskName, taskPriority, TaskQuestStatus::candone, duration, group);
}
void VarkelController::TaskQuestDoneLog(int targetLevel, const std::string& taskName, int taskPriority, int duration,
                                        const std::string& group, const std::string& /*userType*/) {
    TaskQuest(targetLevel, taskName, taskPriority, TaskQuestStatus::done, duration, group);
}

void VarkelController::Resource(int targetLevel, FlowType flow, const std::string& currency,
                                const std::string& sourceDetail, int amount) {
    // The amount is passed as given for both directions; the flow value, not a sign, tells
    // spending from earning.
    if (auto* s = Sink("resource_log"))
        s->ResourceLog(std::to_string(targetLevel), flow, currency, "", sourceDetail, amount, "", PayingType(), "");
}

void VarkelController::LogResourceSpend(int targetLevel, const std::string& currency, const std::string& sourceDetail,
                                        int amount) {
    Resource(targetLevel, FlowType::spend, currency, sourceDetail, amount);
}
void VarkelController::LogResourceEarn(int targetLevel, const std::string& currency, const std::string& sourceDetail,
                                       int amount) {
    Resource(targetLevel, FlowType::earn, currency, sourceDetail, amount);
}

void VarkelController::Ads(int targetLevel, AdType type, const std::string& adWhere, const std::string& group) {
    // Both ad kinds are reported with the view action; only the ad type differs.
    if (auto* s = Sink("ads_log"))
        s->AdsLog(std::to_string(targetLevel), type, adWhere, group, PayingType(), AdActionType::view, "");
}

void VarkelController::AdsLogReward(int targetLevel, const std::string& adWhere, const std::string& group,
                                    const std::string& /*userType*/) {
    Ads(targetLevel, AdType::videoReward, adWhere, group);
}
void VarkelController::AdsLogInterstitial(int targetLevel, const std::string& adWhere, const std::string& group,
                                          const std::string& /*userType*/) {
    Ads(targetLevel, AdType::interstitial, adWhere, group);
}

void VarkelController::AdImpressionLog(int targetLevel, const std::string& adPlatform, const std::string& adSource,
                                       const std::string& adType, double value, const std::string& group,
                                       const std::string& /*userType*/) {
    if (auto* s = Sink("ad_impression_log"))
        s->AdImpressionLog(std::to_string(targetLevel), adPlatform, adSource, adType, value, group, PayingType(), "");
}

void VarkelController::LogStartIAP(const std::string& orderId, const std::string& productName) {
    // Start, completion and failure share one event and are told apart by status alone: -1 for a
    // start, 8 for a completion. A failure reported with either number would read as that step.
    LogFailIAP(orderId, productName, -1);
}
void VarkelController::LogCompleteIAP(const std::string& orderId, const std::string& productName) {
    LogFailIAP(orderId, productName, 8);
}
void VarkelController::LogFailIAP(const std::string& orderId, const std::string& productName, int status) {
    // Parameters are texts, hence the conversion of the status.
    LogCustomEvent("iap_progress", {{"orderId", orderId}, {"productName", productName}, {"status", std::to_string(status)}});
}

void VarkelController::LogCustomEvent(const std::string& eventName, const SdkParameters& parameters) {
    // The event's own name goes into the log line when the sink is missing.
    if (auto* s = Sink(eventName.c_str())) s->LogEvent(eventName, parameters);
}

void VarkelController::LogScene(const std::string& sceneName) {
    if (auto* s = Sink("user properties")) s->SetUserProperties({{PropertyPreset::scene, sceneName}});
}
void VarkelController::LogUserType(const std::string& userType) {
    if (auto* s = Sink("user properties")) s->SetUserProperties({{PropertyPreset::userType, userType}});
}

void VarkelController::LogTime() {
    // The callback captures nothing, so it does not depend on this component still existing when
    // the time arrives.
    if (auto* s = Sink("server time")) s->GetUTCTime([](const std::string& time) { engine::Log::Info("Time: {}", time); });
}

void VarkelController::LogGiftCode(const std::string& nameGiftCode, std::function<void(const std::string&)> SuccessCallback,
                                   std::function<void(const std::string&)> FailCallback) {
    // Both callbacks are moved into the sink's call. Without a sink neither one is called, so a
    // caller must not count on an answer.
    if (auto* s = Sink("gift code")) s->RedeemGiftCode(nameGiftCode, std::move(SuccessCallback), std::move(FailCallback));
}

void VarkelController::SetProperty(const std::string& name, const std::string& property) {
    // Needs no sink, so it also works before the SDK has started.
    platform::Services::analytics().SetUserProperty(name, property);
}

// The steps belong to APIController; this component only runs them.
void VarkelController::SetUserProperty() { StartRoutine(APIController::RetentionStep(0.2f)); }

}  // namespace jambry
