#pragma once
// What the demo's stand-in ad sources share: never ready, loading and showing nothing.
#include "engine/Component.h"
#include "sdk/varkel/IAdsInterface.h"

namespace jambry::sample {

class SampleStubAdsSource : public engine::Component, public varkel::IAdsInterface {
public:
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return false; }
    void ShowVideoAds(std::function<void()>, std::function<void()>) override {}
    bool IsInterstitialAdsReady() override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial(std::function<void()>) override {}
};

}  // namespace jambry::sample
