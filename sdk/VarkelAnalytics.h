#pragma once
// The SDK's analytics writers. Every event carries "sdkVersion" first, the writer's parameters,
// "utcTime" (server UTC ticks) and, once drained, "installChannel"; it is queued for the periodic
// sender. The session-time report is a direct request instead. Main thread.
#include "sdk/ISdkEventSink.h"
#include "sdk/SdkAdLinks.h"
#include "sdk/analytics/CounterItem.h"
#include "sdk/wire/Parameter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace jambry {

class VarkelAnalytics {
public:
    // Hooks for integrators (nothing in the program sets them).
    inline static std::function<void(const std::string& currentLevel, LevelTrackingStatus levelStatus)> OnMainLevelLog;
    inline static std::function<void(const std::string& targetLevel, const std::string& adType)> OnAdimpressionLog;

    static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters = {});
    static void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                         const std::string& group, const std::string& userType, const std::string& subGroup);
    // The duration from the level timer: start starts it (0 sent), any other status ends it.
    static void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, const std::string& group,
                         const std::string& userType, const std::string& subGroup);
    static void TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                             TaskQuestStatus status, int duration, const std::string& group, const std::string& userType,
                             const std::string& subGroup);
    // The duration from the task timer: start starts it, candone reads it, done reads and ends it.
    static void TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                             TaskQuestStatus status, const std::string& group, const std::string& userType,
                             const std::string& subGroup);
    static void AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform, const std::string& adSource,
                                const std::string& adType, double value, const std::string& group,
                                const std::string& userType, const std::string& subGroup);
    static void AdImpressionLog(const std::string& targetLevel, AdPlatform adPlatform, const std::string& adSource,
                                const std::string& adType, double value, const std::string& group,
                                const std::string& userType, const std::string& subGroup);
    static void AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere, const std::string& group,
                       const std::string& userType, AdActionType actionType, const std::string& subGroup);
    static void AdsLog(const std::string& targetLevel, int adType, const std::string& adWhere, const std::string& group,
                       const std::string& userType, AdActionType actionType, const std::string& subGroup);
    static void ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                            const std::string& source, const std::string& sourceDetail, std::int64_t amount,
                            const std::string& group, const std::string& userType, const std::string& subGroup);
    static void FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                          const std::string& group, const std::string& subGroup, const std::string& userType);
    // Sums per counter name, names in the order of their first appearance.
    static void CounterLog(const std::vector<CounterItem>& counters, const std::string& counterType,
                           const std::string& group, const std::string& subGroup, const std::string& userType,
                           const std::string& mainLevel);
    // "time_play_realtime_log" with the whole seconds (nothing for 0 or less).
    static void TimePlayRealTimeLog(float timePlay);
    static void LogUserData(const std::string& label, const std::string& jsonContent);
    // GET of the session seconds (reading them ends the session measurement); nothing for 0 or less
    // or without a client.
    static void SessionTimeLog(bool isNewUser);

    static std::string GetVarkelSDKVersion();
    static std::string LogSessionTimeUrl();
};

}  // namespace jambry
