/*
 * Adds one shared instance to the ad manager, while its overrides pass each call to the base
 * unchanged, so the choice of source stays there.
 */
#pragma once
// The ad manager that lives once per run and survives scene changes; a later one removes itself.
#include "sdk/inhouse/VarkelAdManager.h"

namespace jambry {

class CustomAdsController : public VarkelAdManager {
public:
    static CustomAdsController* Instance() { return instance_.get(); }
    // Frees the slot, so the next controller to run Start claims it instead of destroying its own
    // object.
    static void ResetInstance() { instance_.reset(); }

    void Start() override;
    bool IsRewardVideoAdsReady() override { return VarkelAdManager::IsRewardVideoAdsReady(); }
    bool IsInterstitialReady() override { return VarkelAdManager::IsInterstitialReady(); }
    bool CanShowAds(const std::string& adsName) override { return VarkelAdManager::CanShowAds(adsName); }
    void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) override {
        VarkelAdManager::ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed));
    }
    void ShowInterstitial(std::function<void()> OnShowCompleted, std::function<void()> onAdClosed) override {
        VarkelAdManager::ShowInterstitial(std::move(OnShowCompleted), std::move(onAdClosed));
    }

private:
    // Start is the one place that fills this, so Instance() has nothing to give before then.
    inline static engine::Ref<CustomAdsController> instance_;
};

}  // namespace jambry
