/*
 * Ties the shared mediation cycle to one surviving game object. Awake claims the instance, reads
 * the unit ids from the SDK settings and then connects the service callbacks; Start and Update
 * pass on to the base only in that instance. The show calls and hidden events go to the base
 * cycle, while banners go directly to the ad network.
 */
#include "ads/mediation/MaxAdsController.h"

#include "sdk/SdkAdLinks.h"
#include "core/DataController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AdNetwork.h"
#include "platform/Services.h"

namespace jambry {

void MaxAdsController::Awake() {
    // A second instance, for example from a scene loaded again, ends here before it subscribes, so
    // ad events are not handled twice. The flag keeps its Start and Update from driving a second
    // ad cycle.
    if (instance) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    const auto settings = SdkAdLinks::Settings();
    if (!settings) {
        engine::Log::Error("VarkelSettings not found");
    } else {
        // A unit missing from the settings leaves its id as it was, and so empty by default.
        if (auto id = settings->UnitId("Reward")) AD_REWARD_UNIT_ID = *id;
        if (auto id = settings->UnitId("Inter")) AD_FULL_UNIT_ID = *id;
    }
    SubscribeCallbacks();
    // The wrapper's own listener of the ready event does nothing.
    OnSdkInitializedEvent.Add([](const platform::AdSdkConfiguration&) {});
}

void MaxAdsController::Start() {
    if (!duplicate_) BaseMaxAdsController::Start();
}

void MaxAdsController::Update() {
    if (!duplicate_) BaseMaxAdsController::Update();
}

std::string MaxAdsController::GetTargetLevel() {
    // Without a data controller the level is reported as "0".
    auto* data = DataController::Instance.get();
    return std::to_string(data ? data->GetMaxPassedLevelToInt() : 0);
}

void MaxAdsController::OnRewardedAdHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    BaseMaxAdsController::OnRewardedAdHiddenEvent(adUnitId, adInfo);
}

void MaxAdsController::OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo) {
    BaseMaxAdsController::OnInterstitialHiddenEvent(adUnitId, adInfo);
}

void MaxAdsController::ShowBanner() {
    if (AD_BANNER_UNIT_ID.empty()) return;
    platform::Services::adNetwork().Show(platform::AdKind::Banner, AD_BANNER_UNIT_ID);
}

void MaxAdsController::HideBanner() {
    if (AD_BANNER_UNIT_ID.empty()) return;
    platform::Services::adNetwork().Hide(platform::AdKind::Banner, AD_BANNER_UNIT_ID);
}

void MaxAdsController::ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                                    const std::string&) {
    BaseMaxAdsController::ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed));
}

void MaxAdsController::ShowInterstitial(std::function<void()> onAdClosed, const std::string&) {
    BaseMaxAdsController::ShowInterstitial(std::move(onAdClosed));
}

}  // namespace jambry
