#pragma once
// The second stand-in ad source of the demo: never ready, loading and showing nothing.
#include "engine/Component.h"
#include "sdk/varkel/IAdsInterface.h"

namespace jambry::sample {

class SampleIronSourceAdsController : public engine::Component, public varkel::IAdsInterface {
public:
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return false; }
    void ShowVideoAds(std::function<void()>, std::function<void()>) override {}
    bool IsInterstitialAdsReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void()>) override {}
};

}  // namespace jambry::sample
