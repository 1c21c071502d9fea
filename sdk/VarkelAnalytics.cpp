/*
 * Builds the analytics events and hands them to the client's queue. The typed writers turn their
 * arguments into named parameters and end in LogEvent, which adds the SDK version and the time;
 * the overloads without a duration first get one from the level or task timers. A timer is started
 * only by a start status, so that has to be logged before the later statuses of the same level or
 * task. Session time goes another way, as a GET request of its own that needs a client.
 */
#include "sdk/VarkelAnalytics.h"

#include "engine/Log.h"
#include "sdk/DomainHelper.h"
#include "sdk/VarkelClientCore.h"
#include "sdk/analytics/EnumNames.h"
#include "sdk/duration/VarkelLevelDuration.h"
#include "sdk/duration/VarkelSessionTime.h"
#include "sdk/duration/VarkelTaskQuestDuration.h"
#include "sdk/wire/Ticks.h"
#include "sdk/wire/VarkelVersion.h"

#include <cctype>
#include <cmath>

namespace jambry {

namespace {

// Also true for the empty string. The bytes are read as unsigned char because std::isspace is
// undefined for negative values other than EOF, which UTF-8 bytes can be where char is signed.
bool Blank(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isspace(c)) return false;
    return true;
}

}  // namespace

std::string VarkelAnalytics::GetVarkelSDKVersion() { return VarkelVersion::Sdk(); }

std::string VarkelAnalytics::LogSessionTimeUrl() {
    // The {0} and {1} stay in the text for SessionTimeLog to fill. The base is read at each call,
    // so an environment switch shows in the next URL.
    return DomainHelper::FormatUrl(DomainHelper::domainSessionTime,
                                   "/api/analytic/log/sessiontime?duration={0}&isFirstSessionTime={1}");
}

void VarkelAnalytics::LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters) {
    if (Blank(eventName)) {
        engine::Log::Error("eventName is null or empty!!");
        return;
    }
    EventItem item(eventName);
    item.AddParameter(Parameter("sdkVersion", GetVarkelSDKVersion()));
    for (const auto& p : parameters) {
        if (p.name.empty()) {
            engine::Log::Error("Parameter name is null or empty!!");
            continue;
        }
        item.AddParameter(p);
    }
    auto* client = VarkelClientCore::GetInstance();
    // An event logged before there is a client still carries a time, taken from Ticks::UtcNow
    // instead of the server's.
    const std::int64_t t = client ? client->GetServerUtcTime() : Ticks::UtcNow();
    item.AddParameter(Parameter("utcTime", t));
    VarkelClientCore::AddLogRequestToQueue(std::move(item));
}

void VarkelAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                               const std::string& group, const std::string& userType, const std::string& subGroup) {
    // Optional hook, called before the event is built. The overload without a duration ends here
    // too, so one logged status raises it once.
    if (OnMainLevelLog) OnMainLevelLog(currentLevel, levelStatus);
    LogEvent("level_log", {Parameter("currentLevel", currentLevel), Parameter("levelStatus", EnumNames::Of(levelStatus)),
                           Parameter("duration", duration), Parameter("group", group), Parameter("subGroup", subGroup),
                           Parameter("userType", userType)});
}

void VarkelAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, const std::string& group,
                               const std::string& userType, const std::string& subGroup) {
    int duration = 0;
    // A start sets the timer going and is sent with duration 0; win, lose and quit close the level
    // and send what EndLevel returns.
    if (levelStatus == LevelTrackingStatus::start) VarkelLevelDuration::StartLevel(currentLevel);
    else duration = VarkelLevelDuration::EndLevel(currentLevel);
    LevelLog(currentLevel, levelStatus, duration, group, userType, subGroup);
}

void VarkelAnalytics::TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                                   TaskQuestStatus status, int duration, const std::string& group,
                                   const std::string& userType, const std::string& subGroup) {
    if (Blank(taskName)) {
        engine::Log::Error("taskName is null or empty!!");
        return;
    }
    LogEvent("task_quest_log", {Parameter("targetLevel", targetLevel), Parameter("taskName", taskName),
                                Parameter("taskPriority", taskPriority), Parameter("status", EnumNames::Of(status)),
                                Parameter("duration", duration), Parameter("group", group), Parameter("subGroup", subGroup),
                                Parameter("userType", userType)});
}

void VarkelAnalytics::TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                                   TaskQuestStatus status, const std::string& group, const std::string& userType,
                                   const std::string& subGroup) {
    // Checked here as well as in the overload this ends in, because a blank name must be turned
    // away before it starts or removes a timer.
    if (Blank(taskName)) {
        engine::Log::Error("taskName is null or empty!!");
        return;
    }
    int duration = 0;
    if (status == TaskQuestStatus::start) {
        VarkelTaskQuestDuration::StartTask(taskName);
    } else {
        // Read before RemoveTask takes the timer away. Only done removes it, so after a start both
        // candone and done can carry a duration.
        duration = VarkelTaskQuestDuration::GetTaskDuration(taskName);
        if (status == TaskQuestStatus::done) VarkelTaskQuestDuration::RemoveTask(taskName);
    }
    TaskQuestLog(targetLevel, taskName, taskPriority, status, duration, group, userType, subGroup);
}

void VarkelAnalytics::AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                      const std::string& adSource, const std::string& adType, double value,
                                      const std::string& group, const std::string& userType, const std::string& subGroup) {
    if (OnAdimpressionLog) OnAdimpressionLog(targetLevel, adType);
    LogEvent("ad_impression_log", {Parameter("targetLevel", targetLevel), Parameter("adPlatform", adPlatform),
                                   Parameter("adSource", adSource), Parameter("adType", adType), Parameter("value", value),
                                   Parameter("group", group), Parameter("subGroup", subGroup),
                                   Parameter("userType", userType)});
}

void VarkelAnalytics::AdImpressionLog(const std::string& targetLevel, AdPlatform adPlatform, const std::string& adSource,
                                      const std::string& adType, double value, const std::string& group,
                                      const std::string& userType, const std::string& subGroup) {
    AdImpressionLog(targetLevel, EnumNames::Of(adPlatform), adSource, adType, value, group, userType, subGroup);
}

void VarkelAnalytics::AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere,
                             const std::string& group, const std::string& userType, AdActionType actionType,
                             const std::string& subGroup) {
    // The cast selects the int overload; without it this method would call itself without end.
    AdsLog(targetLevel, static_cast<int>(adType), adWhere, group, userType, actionType, subGroup);
}

void VarkelAnalytics::AdsLog(const std::string& targetLevel, int adType, const std::string& adWhere,
                             const std::string& group, const std::string& userType, AdActionType actionType,
                             const std::string& subGroup) {
    // Ad type and action travel as numbers, unlike the level status, which goes through EnumNames:
    // a banner view has adType 3 and actionType 3, and a banner's end has actionType 4.
    LogEvent("ads_log", {Parameter("targetLevel", targetLevel), Parameter("adType", adType), Parameter("adWhere", adWhere),
                         Parameter("group", group), Parameter("subGroup", subGroup), Parameter("userType", userType),
                         Parameter("actionType", static_cast<int>(actionType))});
}

void VarkelAnalytics::ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                                  const std::string& source, const std::string& sourceDetail, std::int64_t amount,
                                  const std::string& group, const std::string& userType, const std::string& subGroup) {
    LogEvent("resource_log", {Parameter("targetLevel", targetLevel), Parameter("flowType", static_cast<int>(flowType)),
                              Parameter("currency", currency), Parameter("source", source),
                              Parameter("sourceDetail", sourceDetail), Parameter("amount", amount),
                              Parameter("group", group), Parameter("subGroup", subGroup), Parameter("userType", userType)});
}

void VarkelAnalytics::FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                                const std::string& group, const std::string& subGroup, const std::string& userType) {
    LogEvent("funnel_log", {Parameter("funnelName", funnelName), Parameter("actionName", actionName),
                            Parameter("priority", priority), Parameter("group", group), Parameter("subGroup", subGroup),
                            Parameter("userType", userType)});
}

void VarkelAnalytics::CounterLog(const std::vector<CounterItem>& counters, const std::string& counterType,
                                 const std::string& group, const std::string& subGroup, const std::string& userType,
                                 const std::string& mainLevel) {
    // Counters of the same name are added up so that each name becomes one parameter. The vector
    // keeps the order of first appearance: gold 5, gem 1, gold 3 becomes gold 8, gem 1.
    std::vector<std::pair<std::string, std::int64_t>> sums;
    for (const auto& c : counters) {
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& s) { return s.first == c.paramterName; });
        if (it == sums.end()) sums.emplace_back(c.paramterName, c.value);
        else it->second += c.value;
    }
    std::vector<Parameter> parameters{Parameter("counterType", counterType), Parameter("group", group),
                                      Parameter("subGroup", subGroup), Parameter("userType", userType),
                                      Parameter("mainLevel", mainLevel)};
    // The counter names become parameter names beside the five fixed ones. With no counters the
    // event still goes out with those five, and LogEvent skips a sum whose name is empty.
    for (const auto& [name, sum] : sums) parameters.emplace_back(name, sum);
    LogEvent("counter_log", parameters);
}

void VarkelAnalytics::TimePlayRealTimeLog(float timePlay) {
    // Cut toward zero: 12.9 is logged as 12, while 0.8 becomes 0 and is not logged.
    const auto s = static_cast<std::int64_t>(std::trunc(timePlay));
    if (s <= 0) return;
    engine::Log::Info("TimePlayRealTimeLog: {}", s);
    LogEvent("time_play_realtime_log", {Parameter("duration", s)});
}

void VarkelAnalytics::LogUserData(const std::string& label, const std::string& jsonContent) {
    if (label.empty()) {
        engine::Log::Error("the label is Null or Empty");
        return;
    }
    if (jsonContent.empty()) {
        engine::Log::Error("the jsonContent is Null or Empty");
        return;
    }
    LogEvent("user_data_log", {Parameter("label", label), Parameter("content", jsonContent)});
}

void VarkelAnalytics::SessionTimeLog(bool isNewUser) {
    const int d = VarkelSessionTime::GetSessionDuration();
    // Without a positive duration or a client nothing is sent, and the first-session flag is not
    // asked for either.
    if (d <= 0) return;
    auto* client = VarkelClientCore::GetInstance();
    if (!client) return;
    // A statement of its own, so the call is made for returning users too; inside the && below it
    // would be skipped when isNewUser is false.
    const bool firstSession = VarkelSessionTime::IsFirstSessionTime();
    const bool first = isNewUser && firstSession;
    std::string url = LogSessionTimeUrl();
    // The second placeholder is searched for after the first is replaced, since that can move it.
    // A duration of 95 for a returning user gives duration=95&isFirstSessionTime=False. Both
    // placeholders must stay in LogSessionTimeUrl: a failed find gives npos, and replace then
    // throws std::out_of_range.
    url.replace(url.find("{0}"), 3, std::to_string(d));
    url.replace(url.find("{1}"), 3, first ? "True" : "False");
    client->StartRoutine(client->SendRequest<std::string>(RequestInfo(url, "GET"), {}, {}, true));
}

}  // namespace jambry
