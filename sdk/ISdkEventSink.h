#pragma once
// The service SDK's analytics writers as the game's analytics facades see them, with the kinds,
// actions, flows and property names its events carry. The SDK implements this interface over its
// event queue and registers it at start-up (Register); until one is registered, the facades log
// each event instead. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace jambry {

// Level status codes of the in-house level event.
enum class LevelTrackingStatus : int { start = 0, win = 1, lose = 2, quit = 3 };

// Kinds of advertisement of the "ads_log" event.
enum class AdType : int {
    interstitial = 1,
    videoReward = 2,
    banner = 3,
    interstitialReward = 4,
    native = 5,
    appOpenAd = 6,
    collapsibleBanner = 7,
    MREC = 8,
    offerWall = 9,
    banner300x250 = 10,
};
// Declared in this order; the numbers are the event's values.
enum class AdActionType : int { start = 0, show = 1, click = 2, end = 4, view = 3 };
enum class FlowType : int { earn = 1, spend = 2 };
enum class TaskQuestStatus : int { start = 0, candone = 1, done = 2 };
// Names of the SDK user properties.
enum class PropertyPreset : int {
    name = 0,
    avatar = 1,
    facebookId = 2,
    email = 3,
    firebaseId = 4,
    lang = 5,
    userType = 6,
    fcmToken = 7,
    scene = 8,
    deviceName = 9,
    varkelid = 10,
    receiveData = 11,
};

// One event parameter as name and text.
using SdkParameters = std::vector<std::pair<std::string, std::string>>;

class ISdkEventSink {
public:
    virtual ~ISdkEventSink() = default;

    virtual void LogEvent(const std::string& eventName, const SdkParameters& parameters) = 0;
    virtual void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus, int duration,
                          const std::string& group, const std::string& userType, const std::string& subGroup) = 0;
    virtual void TaskQuestLog(const std::string& targetLevel, const std::string& taskName, int taskPriority,
                              TaskQuestStatus status, int duration, const std::string& group,
                              const std::string& userType, const std::string& subGroup) = 0;
    virtual void AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                 const std::string& adSource, const std::string& adType, double value,
                                 const std::string& group, const std::string& userType,
                                 const std::string& subGroup) = 0;
    virtual void AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere,
                        const std::string& group, const std::string& userType, AdActionType actionType,
                        const std::string& subGroup) = 0;
    virtual void ResourceLog(const std::string& targetLevel, FlowType flowType, const std::string& currency,
                             const std::string& source, const std::string& sourceDetail, std::int64_t amount,
                             const std::string& group, const std::string& userType,
                             const std::string& subGroup) = 0;
    virtual void FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                           const std::string& group, const std::string& subGroup, const std::string& userType) = 0;

    // SDK user properties, each under its preset's name.
    virtual void SetUserProperties(const std::vector<std::pair<PropertyPreset, std::string>>& properties) = 0;
    // The back end's UTC time as text; onSuccess only (a failure is dropped).
    virtual void GetUTCTime(std::function<void(const std::string&)> onSuccess) = 0;
    virtual void RedeemGiftCode(const std::string& code, std::function<void(const std::string&)> onSuccess,
                                std::function<void(const std::string&)> onFail) = 0;

    // The sink of this run (null before the SDK registered one). Register(nullptr) removes it.
    static void Register(std::shared_ptr<ISdkEventSink> sink) { slot() = std::move(sink); }
    static ISdkEventSink* Current() { return slot().get(); }

private:
    static std::shared_ptr<ISdkEventSink>& slot() {
        static std::shared_ptr<ISdkEventSink> s;
        return s;
    }
};

// Member names as the events write them.
const char* ToString(LevelTrackingStatus s);
const char* ToString(TaskQuestStatus s);
const char* ToString(PropertyPreset p);

}  // namespace jambry
