#pragma once
// The facade for events sent at once to the analytics service, attribution events by token, the
// two retention user properties, and the funnel steps of the tutorial and level milestones.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/Analytics.h"

#include <string>

namespace jambry {

class APIController : public engine::Component {
public:
    static constexpr float RetentionDelay = 0.3f;

    // The first facade that started; a later one destroys its object.
    inline static engine::Ref<APIController> instance;
    static APIController* Instance() { return instance.get(); }

    void Awake() override;

    // Retention, user type and properties.
    void SetUserProperty();
    void SetProperty(const std::string& name, const std::string& property);
    std::string TypeUser() const;

    // Attribution.
    void AdjustLog_Level(const std::string& eventToken);

    // Analytics events.
    void LogEventPass(const std::string& value);
    void LogEventPassReward(const std::string& value);
    void LogEventPassRewardGolden(const std::string& value);
    void LogEventEarnRuby(int rubyAmount, const std::string& source);
    void LogEventSpentRuby(int rubyAmount, const std::string& source);
    void LogEventSpentGold(int goldAmount, const std::string& source);
    void LogEventEarnGold(int goldAmount, const std::string& source);
    void LogEventUseItem(const std::string& itemName, const std::string& para_level_name);
    void LogEventYearBuySuccess(const std::string& nameEvent);
    void LogEventUseVipItem(const std::string& itemName, const std::string& level);
    void LogEventViewFullAds(const std::string& level);
    void LogEventTutStart();
    void LogEventTutComplete();
    void LogEventUserPassLv(int level, int chapter);
    void LogEventUserTutStartUpgrade();
    void LogEventUserTutCompleteUpgrade();
    // adNetwork and adUnit describe the shown ad (network name, unit id, format).
    void LogEventWatch1Ads(const std::string& adNetwork, const std::string& adUnit, const std::string& adFormat,
                           double revenue, const std::string& name);
    void LogEventAdsClick(const std::string& adsName);
    void LogEventShowAds(const std::string& adsName);
    void LogEventViewAds(const std::string& adsName);
    void LogEventCertificateTracking(const std::string& certificate, int chapter);
    void LogEventCertiAction(const std::string& action, int chapter);
    void LogEventOpenRewardMilestone(const std::string& source);
    void LogEventBuySuccessBP(const std::string& levelName);
    void LogEventClickBuyBP(const std::string& source, const std::string& levelName);
    void LogEventClaimBpReward(const std::string& source);

    // The retention step after a wait of delay seconds of game time (APIController waits 0.3 s,
    // VarkelController 0.2 s); host runs it.
    static engine::Routine RetentionStep(float delay);

private:
    void Funnel(const std::string& funnelName, int priority, const std::string& actionName);
    static bool SkipTestUser();
    static void Send(const std::string& name, const platform::AnalyticsParams& params = {});
};

}  // namespace jambry
