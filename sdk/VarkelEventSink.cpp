/*
 * Carries calls made through the sink interface over to the SDK's static services. Events go to
 * VarkelAnalytics, user properties to VarkelUser, the server clock to VarkelTime and gift codes to
 * ValidatorGiftCode. The work done here is small: pairs are rebuilt as the SDK's own Parameter and
 * Property types, and the server time is turned into text. Nothing is kept between calls.
 */
#include "sdk/VarkelEventSink.h"

#include "engine/Log.h"
#include "sdk/VarkelAnalytics.h"

#include "sdk/services/ValidatorGiftCode.h"
#include "sdk/services/VarkelTime.h"
#include "sdk/services/VarkelUser.h"

namespace jambry {

void VarkelEventSink::LogEvent(const std::string& eventName, const SdkParameters& parameters) {
    // Builds one Parameter per pair, in the order the parameters iterate; the reserve sizes the
    // list up front. With no parameters the event still goes out, with an empty list.
    std::vector<Parameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) list.emplace_back(name, value);
    VarkelAnalytics::LogEvent(eventName, list);
}

void VarkelEventSink::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                               const std::string& group, const std::string& userType, const std::string& subGroup) {
    VarkelAnalytics::LevelLog(currentLevel, levelStatus, duration, group, userType, subGroup);
}

void VarkelEventSink::TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                                   TaskQuestStatus status, int duration, const std::string& group,
                                   const std::string& userType, const std::string& subGroup) {
    VarkelAnalytics::TaskQuestLog(targetLevel, taskName, taskPriority, status, duration, group, userType, subGroup);
}

void VarkelEventSink::AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                      const std::string& adSource, const std::string& adType, double value,
                                      const std::string& group, const std::string& userType, const std::string& subGroup) {
    VarkelAnalytics::AdImpressionLog(targetLevel, adPlatform, adSource, adType, value, group, userType, subGroup);
}

void VarkelEventSink::AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere,
                             const std::string& group, const std::string& userType, AdActionType actionType,
                             const std::string& subGroup) {
    VarkelAnalytics::AdsLog(targetLevel, adType, adWhere, group, userType, actionType, subGroup);
}

void VarkelEventSink::ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                                  const std::string& source, const std::string& sourceDetail, std::int64_t amount,
                                  const std::string& group, const std::string& userType, const std::string& subGroup) {
    VarkelAnalytics::ResourceLog(targetLevel, flowType, currency, source, sourceDetail, amount, group, userType, subGroup);
}

void VarkelEventSink::FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                                const std::string& group, const std::string& subGroup, const std::string& userType) {
    // The two last strings go subGroup first, then userType, the reverse of the level, quest, ad
    // and resource calls. All are plain strings, so a swap here would compile and file each value
    // under the other's name.
    VarkelAnalytics::FunnelLog(funnelName, priority, actionName, group, subGroup, userType);
}

void VarkelEventSink::SetUserProperties(const std::vector<std::pair<PropertyPreset, std::string>>& properties) {
    // Order and repeats are kept: two pairs with the same preset become two Property entries, and
    // what a repeat means is left to VarkelUser.
    std::vector<Property> list;
    list.reserve(properties.size());
    for (const auto& [name, value] : properties) list.emplace_back(name, value);
    VarkelUser::SetUserProperties(list);
}

void VarkelEventSink::GetUTCTime(std::function<void(const std::string&)> onSuccess) {
    // The lambda holds its own copy of onSuccess, so it stays valid even if the reply comes after
    // this call has returned. A failure ends in the log: onSuccess is then not called, and a
    // caller waiting for the time gets no other signal.
    VarkelTime::GetUTCTime(
        [onSuccess](engine::DateTime t) {
            // Calling an empty std::function throws, hence the test. The ticks go out as plain
            // decimal digits, so a count of 1234 arrives as "1234".
            if (onSuccess) onSuccess(std::to_string(t.ticks));
        },
        [](const std::string& error) { engine::Log::Warning("Server time: {}", error); });
}

void VarkelEventSink::RedeemGiftCode(const std::string& code, std::function<void(const std::string&)> onSuccess,
                                     std::function<void(const std::string&)> onFail) {
    // Both callbacks are moved on because nothing here needs them afterwards; the outcome reaches
    // the caller only through them.
    ValidatorGiftCode::RedeemGiftCode(code, std::move(onSuccess), std::move(onFail));
}

}  // namespace jambry
