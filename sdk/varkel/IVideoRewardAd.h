#pragma once
// An ad source that loads and shows rewarded videos. Callbacks take no arguments.
#include <functional>

namespace jambry::varkel {

class IVideoRewardAd {
public:
    virtual ~IVideoRewardAd() = default;
    virtual void LoadRewardedVideo() = 0;
    virtual bool IsVideoRewardAdsReady() = 0;
    virtual void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) = 0;
};

}  // namespace jambry::varkel
