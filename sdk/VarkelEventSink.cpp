#include "sdk/VarkelEventSink.h"

#include "engine/Log.h"
#include "sdk/VarkelAnalytics.h"

#include <cctype>

namespace jambry {

void VarkelEventSink::LogEvent(const std::string& eventName, const SdkParameters& parameters) {
    std::vector<Parameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) list.emplace_back(name, value);
    VarkelAnalytics::LogEvent(eventName, list);
}

void VarkelEventSink::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                               const std::string& group, const std::string& userType, const std::string& subGroup) {
    VarkelAnalytics::LogEvent("level_log", {Parameter("currentLevel", currentLevel),
                                            Parameter("levelStatus", ToString(levelStatus)), Parameter("duration", duration),
                                            Parameter("group", group), Parameter("subGroup", subGroup),
                                            Parameter("userType", userType)});
}

void VarkelEventSink::TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                                   TaskQuestStatus status, int duration, const std::string& group,
                                   const std::string& userType, const std::string& subGroup) {
    bool blank = true;
    for (unsigned char c : taskName)
        if (!std::isspace(c)) blank = false;
    if (blank) {
        engine::Log::Error("taskName is null or empty!!");
        return;
    }
    VarkelAnalytics::LogEvent("task_quest_log",
                              {Parameter("targetLevel", targetLevel), Parameter("taskName", taskName),
                               Parameter("taskPriority", taskPriority), Parameter("status", ToString(status)),
                               Parameter("duration", duration), Parameter("group", group), Parameter("subGroup", subGroup),
                               Parameter("userType", userType)});
}

void VarkelEventSink::AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                      const std::string& adSource, const std::string& adType, double value,
                                      const std::string& group, const std::string& userType, const std::string& subGroup) {
    VarkelAnalytics::LogEvent("ad_impression_log",
                              {Parameter("targetLevel", targetLevel), Parameter("adPlatform", adPlatform),
                               Parameter("adSource", adSource), Parameter("adType", adType), Parameter("value", value),
                               Parameter("group", group), Parameter("subGroup", subGroup), Parameter("userType", userType)});
}

void VarkelEventSink::AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere,
                             const std::string& group, const std::string& userType, AdActionType actionType,
                             const std::string& subGroup) {
    VarkelAnalytics::LogEvent("ads_log", {Parameter("targetLevel", targetLevel), Parameter("adType", static_cast<int>(adType)),
                                          Parameter("adWhere", adWhere), Parameter("group", group),
                                          Parameter("subGroup", subGroup), Parameter("userType", userType),
                                          Parameter("actionType", static_cast<int>(actionType))});
}

void VarkelEventSink::ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                                  const std::string& source, const std::string& sourceDetail, std::int64_t amount,
                                  const std::string& group, const std::string& userType, const std::string& subGroup) {
    VarkelAnalytics::LogEvent("resource_log",
                              {Parameter("targetLevel", targetLevel), Parameter("flowType", static_cast<int>(flowType)),
                               Parameter("currency", currency), Parameter("source", source),
                               Parameter("sourceDetail", sourceDetail), Parameter("amount", amount),
                               Parameter("group", group), Parameter("subGroup", subGroup), Parameter("userType", userType)});
}

void VarkelEventSink::FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                                const std::string& group, const std::string& subGroup, const std::string& userType) {
    VarkelAnalytics::LogEvent("funnel_log", {Parameter("funnelName", funnelName), Parameter("actionName", actionName),
                                             Parameter("priority", priority), Parameter("group", group),
                                             Parameter("subGroup", subGroup), Parameter("userType", userType)});
}

void VarkelEventSink::SetUserProperties(const std::vector<std::pair<PropertyPreset, std::string>>& properties) {
    engine::Log::Warning("SDK user properties are not sent by this client ({} dropped)", properties.size());
}

void VarkelEventSink::GetUTCTime(std::function<void(const std::string&)>) {
    engine::Log::Warning("SDK server time is not asked by this client");
}

void VarkelEventSink::RedeemGiftCode(const std::string&, std::function<void(const std::string&)>,
                                     std::function<void(const std::string&)> onFail) {
    engine::Log::Warning("Gift codes are not redeemed by this client");
    if (onFail) onFail("Gift codes are not available");
}

}  // namespace jambry
