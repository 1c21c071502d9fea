/*
 * Declares the SDK's implementation of ISdkEventSink, which lets callers report through the
 * interface without including the SDK's own headers. The class has no fields, so one shared object
 * can serve every caller; VarkelInitialization registers it once the client has been created and
 * configured.
 */
#pragma once
// The analytics facades' way into the SDK: each writer builds its event and queues it.
#include "sdk/ISdkEventSink.h"

namespace jambry {

class VarkelEventSink : public ISdkEventSink {
public:
    // The general road for events that have no writer of their own below; the name and parameters
    // are the caller's choice.
    void LogEvent(const std::string& eventName, const SdkParameters& parameters) override;
    void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration, const std::string& group,
                  const std::string& userType, const std::string& subGroup) override;
    void TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority, TaskQuestStatus status,
                      int duration, const std::string& group, const std::string& userType,
                      const std::string& subGroup) override;
    void AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform, const std::string& adSource,
                         const std::string& adType, double value, const std::string& group, const std::string& userType,
                         const std::string& subGroup) override;
    // actionType stands between userType and subGroup, unlike in the other writers, where those
    // two strings are neighbours.
    void AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere, const std::string& group,
                const std::string& userType, AdActionType actionType, const std::string& subGroup) override;
    // The amount is 64-bit, so large currency sums pass through without being narrowed.
    void ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                     const std::string& source, const std::string& sourceDetail, std::int64_t amount,
                     const std::string& group, const std::string& userType, const std::string& subGroup) override;
    // Here subGroup comes before userType; keep that order in overrides and calls, as the compiler
    // cannot tell the strings apart.
    void FunnelLog(const std::string& funnelName, int priority, const std::string& actionName, const std::string& group,
                   const std::string& subGroup, const std::string& userType) override;
    // The server time goes to onSuccess as decimal UTC ticks; a failure is logged.
    void SetUserProperties(const std::vector<std::pair<PropertyPreset, std::string>>& properties) override;
    void GetUTCTime(std::function<void(const std::string&)> onSuccess) override;
    // Takes a callback for each outcome, whereas GetUTCTime has one for success only.
    void RedeemGiftCode(const std::string& code, std::function<void(const std::string&)> onSuccess,
                        std::function<void(const std::string&)> onFail) override;
};

}  // namespace jambry
