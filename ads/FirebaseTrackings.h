#pragma once
// The analytics facade most game code calls: each operation returns at once and sends its event
// (or user property) 0.1 s of game time later from a step sequence of its own, so a paused game
// holds pending events until play resumes. Events go to the analytics service only.
#include "engine/Component.h"
#include "engine/Object.h"
#include "platform/Analytics.h"

#include <functional>
#include <string>

namespace jambry {

class FirebaseTrackings : public engine::Component {
public:
    static constexpr float SendDelay = 0.1f;

    // The first facade that started; a later one stays alive but unused.
    inline static engine::Ref<FirebaseTrackings> instance;
    static FirebaseTrackings* Instance() { return instance.get(); }

    void Awake() override;

    void LogEventEarn(int value, const std::string& earn, const std::string& actionName);
    void LogEventSpend(int value, const std::string& spend, const std::string& actionName);
    void LogEventLevelStart(const std::string& level);
    void LogEventLevelEnd(const std::string& level);
    void LogEventBooster(const std::string& itemName, const std::string& level);
    void LogEventAds(const std::string& state, const std::string& adsName);
    void LogEventAction(const std::string& acName, const std::string& popupName, int item);
    void LogEventMini(const std::string& eventname, const std::string& state);
    void LogEventShopBuySuccess(const std::string& type, const std::string& id);
    void LogEventPiggy(int ruby);
    void LogPayingType();
    void LogNEvent(const std::string& eventName);
    void LogEventAdsFullLoad();
    void LogEventAdsFullShowSuc();
    void LogEventAdsFullClick();
    void LogEventAdsFullShowFail(const std::string& msg);
    void LogEventAdsFail(const std::string& msg);
    void LogEventAdsFullLoadFail(const std::string& msg);
    std::string TypeUser() const;
    void LogEventFirstInapp(const std::string& packageId);

private:
    // Runs send after the delay, on this object.
    void Later(std::function<void()> send);
    // Chapter, id and stored state of the level being played; empty without one.
    static std::string CurrentLevelText();
    static void Send(const std::string& name, const platform::AnalyticsParams& params);
};

}  // namespace jambry
