#pragma once
// The game's own ad-source interface: the mediation wrapper and the cross-promotion controller
// both offer rewarded videos and interstitials through it.
#include <functional>

namespace jambry {

class IAdsInterface {
public:
    virtual ~IAdsInterface() = default;
    virtual bool IsVideoRewardAdsReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) = 0;
    virtual bool IsInterstitialAdsReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial(std::function<void()> onAdClosed) = 0;
};

}  // namespace jambry
