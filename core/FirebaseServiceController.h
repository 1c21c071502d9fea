#pragma once
// The reader of the remote configuration. In the start scene it waits for the configuration service
// to be ready, fetches fresh remote values and then drives the start of the game: the consent
// settings, the Christmas calendar, the service SDK's start and the automatic press of Play. For the
// rest of the run its getters answer every configuration read: the remote text of a key when it is
// not empty, else the key's fallback.
#include "core/RemoteCMPData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "platform/RemoteConfig.h"

#include <string>

namespace jambry {

class LoginController;

class FirebaseServiceController : public engine::Component {
public:
    static constexpr const char* FB_CACHE = "firebase_cache_ver";
    static constexpr float StartDelay = 0.2f;  // real seconds before the dependency check

    // The reader: the first component whose start-up got past its first wait.
    inline static engine::Ref<FirebaseServiceController> instance;

    bool hasCompleteInitFirebase = false;
    engine::Ref<LoginController> loginController;  // the start screen whose Play is pressed
    RemoteCMPData remoteCMPData;

    bool isInert() const { return inert_; }

    void Start() override;
    void OnDestroy() override;

    // ---- Getters: remote text when not empty, else the fallback ("" when a built-in text is missing) ----
    static std::string GetItemEventPassData();
    static std::string GetLevelData(const std::string& key);
    static std::string GetEventLevelData(const std::string& key);
    static std::string GetPlayerClassifyData();
    static std::string GetNewUpdateData();
    static std::string GetEventData();
    static std::string GetTrialData();
    static std::string GetCheckInternetConfigDataData();
    static std::string GetGachaPanelConfig();
    static std::string GetCustommerPanelConfig();
    static std::string GetRemoteCMPData();
    static std::string GetRestaurantData(const std::string& key);  // built-in only
    static std::string GetItemsData(const std::string& key);
    static std::string GetIAPPacksData();
    static std::string GetAchivement();
    static std::string GetVersionApp();
    static std::string GetExtraJobData();
    static std::string GetDeviceId();
    static std::string GetDailyRewardData();
    static std::string GetRateConfig();        // else the preference "rate_config", default "1"
    static std::string GetShowInterstitial();  // else "1"
    static std::string GetFreeBoostLevelConfig();
    static std::string GetABTestShop();  // the remote text trimmed; no fallback
    static std::string GetEventPassData();
    static std::string GetChristmasCalendarData();
    static std::string GetAdsRewardData();  // built-in only
    static std::string GetEventConfig();

private:
    engine::Routine StartUp();
    engine::Routine PlayStep();
    void OnDependencies(platform::DependencyStatus status);
    void OnFetchCompleted(bool success);

    bool inert_ = false;
};

}  // namespace jambry
