#pragma once
// An ad source that loads and shows interstitials. Callbacks take no arguments.
#include <functional>

namespace jambry::varkel {

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual bool IsInterstitialAdsReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::function<void()> onAdClosed) = 0;
};

}  // namespace jambry::varkel
