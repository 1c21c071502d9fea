#pragma once
// The mediation wrapper's shared cycle: it keeps one interstitial and one rewarded video loaded
// (reloading after every show, retrying a failed load after 2, 4, ... 64 s of game time), shows an
// ad on request and hands the caller's callbacks back when the ad is rewarded or closed, tells the
// SDK client when an ad takes the screen and when it gives it back, and sends every paid impression
// to the revenue sinks. A show the service never ends is closed for the caller after kShowTimeout
// seconds of real time, so no caller waits for ever.
#include "ads/mediation/IAdsInterface.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "platform/AdNetwork.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace jambry {

class BaseMaxAdsController : public engine::Component, public IAdsInterface {
public:
    static constexpr double kShowTimeout = 120;  // real seconds
    // How long after "hidden" a reward reported late is still paid.
    static constexpr double kLateRewardSeconds = 10;  // real seconds
    // How long after "hidden" the caller's close waits for a reward not yet reported (a video
    // closed early has none); after the time-out it waits kLateRewardSeconds.
    static constexpr double kCloseWaitSeconds = 1;  // real seconds

    bool isLoadingRewardVideo = false;
    bool isLoadingInterstitial = false;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
    std::function<void()> onAdFullClosed;
    int retryRewardedVideoAttempt = 0;
    int retryInterstitialAttempt = 0;
    platform::AdEvent<const platform::AdSdkConfiguration&> OnSdkInitializedEvent;
    bool isRewardShowing = false;
    bool isInterstitialShowing = false;
    bool isInterstitialClick = false;
    bool isRewardedClick = false;

    // Seconds before the next load after `attempt` failures in a row: 2^min(6, attempt).
    static double RetryDelay(int attempt);

    // IAdsInterface (the SDK's rewarded then interstitial interface, in this order).
    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void()> onAdClosed) override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    virtual std::string GetRewardVideoAdUnitId() = 0;
    virtual std::string GetInterstitialAdUnitId() = 0;
    virtual std::string GetTargetLevel() = 0;
    virtual std::string GetGroup() = 0;
    virtual std::string GetSubGroup() = 0;
    virtual std::string GetUserType() = 0;
    // The impression to the three revenue sinks; nothing without ad information.
    void LogImpression(const std::string& adUnitId, const platform::AdInfo* adInfo);

    bool IsRewardOrInterShowing() const { return isRewardShowing || isInterstitialShowing; }
    bool IsRewardOrInterClicked() const { return isRewardedClick || isInterstitialClick; }
    void ReleaseMarkAdClick() { isRewardedClick = isInterstitialClick = false; }

    // Service callbacks.
    virtual void OnRewardedAdLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const platform::AdError& error);
    virtual void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const platform::AdError& error,
                                                  const platform::AdInfo& adInfo);
    virtual void OnRewardedAdClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnRewardedAdHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnInterstitialLoadedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const platform::AdError& error);
    virtual void OnInterstitialDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const platform::AdError& error,
                                                      const platform::AdInfo& adInfo);
    virtual void OnInterstitialClickedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnInterstitialHiddenEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    virtual void OnInterstitialAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);

protected:
    // Subscribes the interstitial then the rewarded callbacks of the service.
    void SubscribeCallbacks();
    void Unsubscribe();

private:
    engine::Routine WaitForService();
    engine::Routine RetryLoad(bool rewarded, double delay);
    // Ends the rewarded (or interstitial) show for the caller: close callback, ad end hook. When the
    // reward may still be reported (hidden, timed out), the close waits up to closeWait seconds for it.
    void EndRewardedShow(const char* why, double closeWait = 0);
    void EndInterstitialShow(const char* why);

    std::vector<std::pair<platform::AdKind, std::vector<int>>> subscriptions_;
    double rewardShownAt_ = 0;
    double rewardWaitsUntil_ = -1;  // a reward not yet reported is dropped after this (real time)
    std::function<void()> closeAfterReward_;  // the caller's close, held for a reward still to come
    double closeWaitsUntil_ = -1;             // ... until then at the latest (real time)
    double interstitialShownAt_ = 0;
};

}  // namespace jambry
