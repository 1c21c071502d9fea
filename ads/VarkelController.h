/*
 * Declares the component through which game code reports progress, tasks, currencies, ads and
 * purchases to the SDK. Callers reach it through the static instance, which is null until a facade
 * has awoken, and they hand over plain game values. The private helpers hold what the variants of
 * a report share, so a new variant needs only its own status, flow or ad type. The level table is
 * part of the reported numbering: changing an entry shifts the global numbers of the chapters
 * after it.
 */
#pragma once
// The game's facade over the service SDK's analytics writers: it turns the game's values into the
// writers' arguments (global level number, target level as text, the player's paying type as user
// type, empty group fields) and hands them to the SDK's event sink (ISdkEventSink).
#include "sdk/ISdkEventSink.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <array>
#include <functional>
#include <string>

namespace jambry {

// Ad reporting records; declared for the SDK's reports, used by no code yet.
struct IaaAdImpression {
    std::string ad_platform, ad_source, ad_unit_name, ad_format, currency;
    double value = 0;
    std::string rechargePoint;
    std::string userType = "0";
    IaaAdImpression() = default;
    IaaAdImpression(std::string platform, std::string source, std::string unit, std::string format, double v,
                    std::string recharge, std::string user = "0")
        : ad_platform(std::move(platform)), ad_source(std::move(source)), ad_unit_name(std::move(unit)),
          ad_format(std::move(format)), value(v), rechargePoint(std::move(recharge)), userType(std::move(user)) {}
};
struct AdViewedTracking {
    std::string adsName, rechargePoint;
    std::string userType = "0";
};

class VarkelController : public engine::Component {
public:
    // The first facade that started; a later one destroys its object.
    inline static engine::Ref<VarkelController> instance;
    // May be null, so callers must test it.
    static VarkelController* Instance() { return instance.get(); }

    // Levels per chapter of the global numbering (entry 0 stands for no chapter).
    static constexpr std::array<int, 18> countLevelChap{0, 15, 30, 40, 40, 30, 30, 40, 40,
                                                        40, 30, 30, 40, 40, 30, 30, 30, 40};

    // Claims the shared instance; calls made through Instance() before this find nothing.
    void Awake() override;

    // The userType argument is ignored here and in the other reports that take one together with a
    // group; the player's paying type is sent in its place.
    void FunnelLog(const std::string& funnelName, int priority, const std::string& actionName,
                   const std::string& group, const std::string& subGroup, const std::string& userType);
    // Takes the chapter and the level's id within it, and converts them to the global number
    // itself; group is ignored too.
    void LevelLog(int chapter, int id, LevelTrackingStatus status, int duration, const std::string& group,
                  const std::string& userType);
    // Returns the id unchanged up to chapter 1 and 0 beyond chapter 18. It reads only the constant
    // table, so it can be called without an instance.
    static int LevelCountChange(int chapter, int id);
    // For the task reports targetLevel is sent as given, without conversion by LevelCountChange,
    // so a caller that wants the global number must pass it.
    void TaskQuestStartLog(int targetLevel, const std::string& taskName, int taskPriority, int duration,
                           const std::string& group, const std::string& userType);
    void TaskQuestCandoneLog(int targetLevel, const std::string& taskName, int taskPriority, int duration,
                             const std::string& group, const std::string& userType);
    void TaskQuestDoneLog(int targetLevel, const std::string& taskName, int taskPriority, int duration,
                          const std::string& group, const std::string& userType);
    void LogResourceSpend(int targetLevel, const std::string& currency, const std::string& sourceDetail, int amount);
    void LogResourceEarn(int targetLevel, const std::string& currency, const std::string& sourceDetail, int amount);
    void AdsLogReward(int targetLevel, const std::string& adWhere, const std::string& group,
                      const std::string& userType);
    void AdsLogInterstitial(int targetLevel, const std::string& adWhere, const std::string& group,
                            const std::string& userType);
    void AdImpressionLog(int targetLevel, const std::string& adPlatform, const std::string& adSource,
                         const std::string& adType, double value, const std::string& group,
                         const std::string& userType);
    void LogStartIAP(const std::string& orderId, const std::string& productName);
    void LogCompleteIAP(const std::string& orderId, const std::string& productName);
    // Also carries the start and completion reports, which call it with fixed status values.
    void LogFailIAP(const std::string& orderId, const std::string& productName, int status);
    void LogCustomEvent(const std::string& eventName, const SdkParameters& parameters);
    void LogScene(const std::string& sceneName);
    // Sends the text it is given, unlike the reports that read the paying type themselves.
    void LogUserType(const std::string& userType);
    void LogTime();
    // At least one callback is moved on only when a sink exists; otherwise both are dropped
    // uncalled.
    void LogGiftCode(const std::string& nameGiftCode, std::function<void(const std::string&)> SuccessCallback,
                     std::function<void(const std::string&)> FailCallback);
    // Goes to the platform's analytics, not to the SDK's sink.
    void SetProperty(const std::string& name, const std::string& property);
    void SetUserProperty();

private:
    // Static, as it depends on the data controller alone and not on which facade asks.
    static std::string PayingType();
    void TaskQuest(int targetLevel, const std::string& taskName, int taskPriority, TaskQuestStatus status,
                   int duration, const std::string& group);
    void Resource(int targetLevel, FlowType flow, const std::string& currency, const std::string& sourceDetail,
                  int amount);
    void Ads(int targetLevel, AdType type, const std::string& adWhere, const std::string& group);
};

}  // namespace jambry
