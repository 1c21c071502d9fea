#pragma once
// The demo's stand-in ad sources below the ad manager: never ready, loading and showing nothing.
#include "engine/Component.h"
#include "sdk/varkel/IAdsInterface.h"

namespace jambry::sample {

class SampleMAXAdsController : public engine::Component, public varkel::IAdsInterface {
public:
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return false; }
    void ShowVideoAds(std::function<void()>, std::function<void()>) override {}
    bool IsInterstitialAdsReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void()>) override {}
};

}  // namespace jambry::sample
