/*
 * Carries one component from a start delay through the dependency check and the fetch to the press
 * of Play, each stage launching the next from a callback or routine. A component that finds the
 * instance taken goes inert and launches nothing. A failed dependency check ends the chain,
 * whereas a failed fetch does not. The static getters stand apart from this: they read
 * ConfigSource without touching the instance and turn an absent text into an empty string, while a
 * few add a log line, a stored preference or a fixed default.
 */
#include "core/FirebaseServiceController.h"

#include "core/ConfigSource.h"
#include "core/DataController.h"
#include "core/DeviceIdentity.h"
#include "core/LoginController.h"
#include "core/ServiceLinks.h"
#include "core/TextParse.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "platform/Services.h"

namespace jambry {

namespace {
// Callers receive a plain string, so an absent text and an empty one look the same to them.
std::string OrEmpty(const std::optional<std::string>& text) { return text.value_or(std::string()); }
}  // namespace

// ---- Start-up ----

void FirebaseServiceController::Start() {
    // The instance is set only after StartUp's wait, so two components starting within 0.2 seconds
    // both pass here and the second check decides between them.
    if (instance) {
        inert_ = true;
        return;
    }
    StartRoutine(StartUp());
}

void FirebaseServiceController::OnDestroy() {
    // Destroying an inert duplicate must leave the real reader in place, hence the comparison.
    if (instance.get() == this) instance = nullptr;
}

engine::Routine FirebaseServiceController::StartUp() {
    co_await engine::WaitForSecondsRealtime(StartDelay);
    // Another reader may have claimed the place during the wait.
    if (instance) {
        inert_ = true;
        co_return;
    }
    instance = this;
    hasCompleteInitFirebase = false;
    engine::DontDestroyOnLoad(gameObject());
    // The check may finish after this component is gone, so the callback goes through a Ref and
    // does nothing when that yields null.
    engine::Ref<FirebaseServiceController> self = this;
    platform::Services::remoteConfig().CheckAndFixDependencies([self](platform::DependencyStatus status) {
        if (auto* me = self.get()) me->OnDependencies(status);
    });
}

void FirebaseServiceController::OnDependencies(platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
        engine::Log::Error("Could not resolve all remote configuration dependencies: {}",
                           platform::DependencyStatusName(status));
        // Without Available there is no fetch and no press of Play from here, and
        // hasCompleteInitFirebase stays false.
        return;
    }
    auto& remote = platform::Services::remoteConfig();
    const std::string appVersion = DeviceIdentity::AppVersion();
    // Runs once per app version: a stored "1.4" against a running "1.5" passes an empty set of
    // defaults and stores "1.5", and the next launch on "1.5" skips the block. A first launch
    // reads "null" and enters too.
    if (engine::PlayerPrefs::GetString(FB_CACHE, "null") != appVersion) {
        remote.SetDefaults({});
        engine::PlayerPrefs::SetString(FB_CACHE, appVersion);
    }
    engine::Ref<FirebaseServiceController> self = this;
    remote.Fetch(0.0, [self](bool success) {
        if (auto* me = self.get()) me->OnFetchCompleted(success);
    });
}

void FirebaseServiceController::OnFetchCompleted(bool success) {
    if (!success) engine::Log::Warning("Remote configuration fetch failed; the active values and fallbacks serve");
    // Activation precedes the loads below so that remote_CMP and the device list can reflect newly
    // fetched values. It is called after a failed fetch as well, and the start-up carries on.
    platform::Services::remoteConfig().Activate();
    hasCompleteInitFirebase = true;
    // The ServiceLinks hooks are optional, so each is tested before it is called.
    if (ServiceLinks::setUserProperty) ServiceLinks::setUserProperty();

    remoteCMPData = ConfigSource::Load<RemoteCMPData>("remote_CMP");
    if (remoteCMPData.type == 1) {
        if (ServiceLinks::showConsent)
            ServiceLinks::showConsent(remoteCMPData);
        else
            engine::Log::Info("Consent form requested by the configuration; no consent service in this build");
    }
    if (ServiceLinks::loadChristmasCalendar) ServiceLinks::loadChristmasCalendar();

    StartRoutine(PlayStep());

    // The test-device list is read now, so the environment follows it rather than an empty list.
    bool development = false;
    // Without a DataController the flag stays false and the SDK starts as production.
    if (auto* dc = DataController::Instance.get()) {
        dc->LoadDeviceIdData();
        development = dc->IsTestUser();
    }
    engine::Log::Info("Service SDK environment: {}", development ? "development" : "production");
    if (ServiceLinks::startSdk) ServiceLinks::startSdk(development);
}

engine::Routine FirebaseServiceController::PlayStep() {
    // Yields before pressing Play, which lets OnFetchCompleted finish reading the device list and
    // starting the SDK first.
    co_await engine::WaitForSeconds(0.0f);
    // A hook that returns true has taken over this step, so Play is not pressed.
    if (ServiceLinks::playInstead && ServiceLinks::playInstead()) co_return;
    auto* login = loginController.get();
    // The scene search serves only when no start screen was assigned or the assigned one is gone.
    if (!login) login = engine::FindObjectOfType<LoginController>();
    if (!login) {
        engine::Log::Error("No start screen to press Play on");
        co_return;
    }
    login->OnBtnPlayClick();
}

// ---- Getters ----

std::string FirebaseServiceController::GetItemEventPassData() { return OrEmpty(ConfigSource::GetItemEventPassData()); }
std::string FirebaseServiceController::GetLevelData(const std::string& key) { return OrEmpty(ConfigSource::GetLevelData(key)); }
std::string FirebaseServiceController::GetEventLevelData(const std::string& key) {
    return OrEmpty(ConfigSource::GetEventLevelData(key));
}
std::string FirebaseServiceController::GetPlayerClassifyData() { return OrEmpty(ConfigSource::GetPlayerClassifyData()); }

std::string FirebaseServiceController::GetNewUpdateData() {
    // The remote text is read separately so that it alone is logged; the built-in one is returned
    // silently.
    const std::string remote = ConfigSource::RemoteValue("new_update");
    if (!remote.empty()) {
        engine::Log::Info("new_update {}", remote);
        return remote;
    }
    return OrEmpty(ConfigSource::BuiltIn("new_update"));
}

std::string FirebaseServiceController::GetEventData() { return OrEmpty(ConfigSource::GetEventData()); }
std::string FirebaseServiceController::GetTrialData() { return OrEmpty(ConfigSource::GetTrialData()); }

std::string FirebaseServiceController::GetCheckInternetConfigDataData() {
    const std::string remote = ConfigSource::RemoteValue("internet_config");
    if (!remote.empty()) {
        engine::Log::Info("{}", remote);
        return remote;
    }
    const std::string builtIn = OrEmpty(ConfigSource::BuiltIn("internet_config"));
    // The trailing marks tell a built-in text from a remote one, which is logged bare.
    engine::Log::Info("{}__++", builtIn);
    return builtIn;
}

std::string FirebaseServiceController::GetGachaPanelConfig() { return OrEmpty(ConfigSource::GetGachaPanelConfig()); }
std::string FirebaseServiceController::GetCustommerPanelConfig() { return OrEmpty(ConfigSource::GetCustommerPanelConfig()); }
std::string FirebaseServiceController::GetRemoteCMPData() { return OrEmpty(ConfigSource::GetRemoteCMPData()); }
std::string FirebaseServiceController::GetRestaurantData(const std::string& key) {
    return OrEmpty(ConfigSource::GetRestaurantData(key));
}
std::string FirebaseServiceController::GetItemsData(const std::string& key) { return OrEmpty(ConfigSource::GetItemsData(key)); }
std::string FirebaseServiceController::GetIAPPacksData() { return OrEmpty(ConfigSource::Text("iap_packs")); }
std::string FirebaseServiceController::GetAchivement() { return OrEmpty(ConfigSource::GetAchivement()); }
std::string FirebaseServiceController::GetVersionApp() { return OrEmpty(ConfigSource::GetVersionApp()); }
std::string FirebaseServiceController::GetExtraJobData() { return OrEmpty(ConfigSource::GetExtraJobData()); }
std::string FirebaseServiceController::GetDeviceId() { return OrEmpty(ConfigSource::GetDeviceId()); }
std::string FirebaseServiceController::GetDailyRewardData() { return OrEmpty(ConfigSource::Text("daily_reward_data")); }

std::string FirebaseServiceController::GetRateConfig() {
    const std::string remote = ConfigSource::RemoteValue("rate_config");
    if (!remote.empty()) return remote;
    return engine::PlayerPrefs::GetString("rate_config", "1");
}

std::string FirebaseServiceController::GetShowInterstitial() {
    const std::string remote = ConfigSource::RemoteValue("show_interstitial");
    return remote.empty() ? std::string("1") : remote;
}

std::string FirebaseServiceController::GetFreeBoostLevelConfig() { return OrEmpty(ConfigSource::GetFreeBoostLevelConfig()); }
// Trimming comes after the read, so a remote text of blanks alone also ends up empty.
std::string FirebaseServiceController::GetABTestShop() { return TextParse::Trim(ConfigSource::RemoteValue("showshopfull")); }
std::string FirebaseServiceController::GetEventPassData() { return OrEmpty(ConfigSource::GetEventPassData()); }
std::string FirebaseServiceController::GetChristmasCalendarData() {
    return OrEmpty(ConfigSource::Text("christmas_ui_calendar"));
}
std::string FirebaseServiceController::GetAdsRewardData() { return OrEmpty(ConfigSource::GetAdsRewardData()); }
std::string FirebaseServiceController::GetEventConfig() { return OrEmpty(ConfigSource::GetEventConfig()); }

}  // namespace jambry
