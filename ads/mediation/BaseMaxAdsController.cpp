/*
 * Runs the load, show and close cycle of rewarded videos and interstitials over the ad network.
 * Start waits for mediation and loads one ad of each kind; network events then clear the loading
 * flags, schedule retries or end a show, and ending a show loads the next ad. Update steps in when
 * an expected event stays away, by time-outs on the unscaled clock. For a rewarded video, reward
 * and close may arrive in either order, so the close can be held for a while to let the reward
 * come first. Callbacks must be subscribed before a load is answered, or its loading flag stays
 * set.
 */
#include "ads/mediation/BaseMaxAdsController.h"

#include "sdk/SdkAdLinks.h"
#include "ads/mediation/VarkelMaxCounterLog.h"
#include "ads/mediation/VarkelMaxInitialization.h"
#include "ads/tracking/MAXImpressionTracking.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "platform/AdNetwork.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace jambry {

using platform::AdKind;

namespace {

// Asked for at each use, so nothing here keeps a reference to the network.
platform::IAdNetwork& Network() { return platform::Services::adNetwork(); }

// Runs a caller's callback; what it throws never reaches the service.
void RunCaller(const std::function<void()>& fn, const char* what, bool logFailure) {
    // Callers may leave a callback out, so an empty one is skipped.
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        // With logFailure false the failure is swallowed without a trace, as for the
        // interstitial's close.
        if (logFailure) engine::Log::Error("Ads: the {} callback failed: {}", what, e.what());
    } catch (...) {
        if (logFailure) engine::Log::Error("Ads: the {} callback failed", what);
    }
}

}  // namespace

// Doubles the wait with each failure in a row: attempt 1 gives 2 s, attempt 3 gives 8 s, and from
// attempt 6 on it stays at 64 s. The clamp keeps long outages from growing the delay without
// limit.
double BaseMaxAdsController::RetryDelay(int attempt) { return std::pow(2.0, std::clamp(attempt, 0, 6)); }

// ---- Start-up

void BaseMaxAdsController::SubscribeCallbacks() {
    // Drops earlier handlers first, so a second call does not make events arrive twice.
    Unsubscribe();
    // The handlers sit in the network's event lists and may be called after this component is
    // gone, so they hold a Ref and test it, not a bare this.
    engine::Ref<BaseMaxAdsController> self(this);
    // Builds a handler from a member function. The generic tail of arguments lets one wrapper
    // serve events that carry ad information, an error, or both.
    auto on = [self](auto method) {
        return [self, method](const std::string& unit, const auto&... rest) {
            if (auto* c = self.get()) (c->*method)(unit, rest...);
        };
    };
    auto& inter = Network().Events(AdKind::Interstitial);
    // The ids are stored with their ad kind, because Unsubscribe must remove them from the same
    // event set that issued them.
    subscriptions_.push_back(
        {AdKind::Interstitial,
         {inter.onLoaded.Add(on(&BaseMaxAdsController::OnInterstitialLoadedEvent)),
          inter.onLoadFailed.Add(on(&BaseMaxAdsController::OnInterstitialLoadFailedEvent)),
          inter.onDisplayed.Add(on(&BaseMaxAdsController::OnInterstitialDisplayedEvent)),
          inter.onClicked.Add(on(&BaseMaxAdsController::OnInterstitialClickedEvent)),
          inter.onHidden.Add(on(&BaseMaxAdsController::OnInterstitialHiddenEvent)),
          inter.onDisplayFailed.Add(on(&BaseMaxAdsController::OnInterstitialAdFailedToDisplayEvent)),
          inter.onRevenuePaid.Add(on(&BaseMaxAdsController::OnInterstitialAdRevenuePaidEvent))}});
    auto& reward = Network().Events(AdKind::Rewarded);
    subscriptions_.push_back(
        {AdKind::Rewarded,
         {reward.onLoaded.Add(on(&BaseMaxAdsController::OnRewardedAdLoadedEvent)),
          reward.onLoadFailed.Add(on(&BaseMaxAdsController::OnRewardedAdLoadFailedEvent)),
          reward.onDisplayed.Add(on(&BaseMaxAdsController::OnRewardedAdDisplayedEvent)),
          reward.onClicked.Add(on(&BaseMaxAdsController::OnRewardedAdClickedEvent)),
          reward.onRevenuePaid.Add(on(&BaseMaxAdsController::OnRewardedAdRevenuePaidEvent)),
          reward.onHidden.Add(on(&BaseMaxAdsController::OnRewardedAdHiddenEvent)),
          reward.onDisplayFailed.Add(on(&BaseMaxAdsController::OnRewardedAdFailedToDisplayEvent)),
          reward.onRewardReceived.Add(on(&BaseMaxAdsController::OnRewardedAdReceivedRewardEvent))}});
}

// Works on an empty list as well, so it can run before the first subscription and again after the
// last.
void BaseMaxAdsController::Unsubscribe() {
    for (auto& [kind, ids] : subscriptions_) {
        auto& e = Network().Events(kind);
        for (int id : ids) e.Remove(id);
    }
    // Without this a second call would try to remove ids that are already gone.
    subscriptions_.clear();
}

// Takes the handlers out of the network's lists, which would otherwise keep them after the
// component's end.
void BaseMaxAdsController::OnDestroy() { Unsubscribe(); }

void BaseMaxAdsController::Start() {
    engine::Log::Info("Ads: the wrapper waits for the mediation service");
    StartRoutine(WaitForService());
}

// Checks the flag once per frame. The loads come before the event, so its listeners find loading
// already requested where an ad unit is set.
engine::Routine BaseMaxAdsController::WaitForService() {
    while (!VarkelMaxInitialization::isInitSuccess) co_await engine::NextFrame();
    engine::Log::Info("Ads: mediation ready ({}); loading", VarkelMaxInitialization::isInitSuccess);
    LoadInterstitial();
    LoadRewardedVideo();
    OnSdkInitializedEvent.Invoke(VarkelMaxInitialization::sdkConfiguration);
}

// ---- Loads

void BaseMaxAdsController::LoadRewardedVideo() {
    // Cleared even when the checks below stop the load. EndRewardedShow depends on this, so moving
    // the line under the return would leave a finished show marked as running.
    isRewardShowing = false;
    const std::string unit = GetRewardVideoAdUnitId();
    // One load at a time: none is started while another is open, without an ad unit, or while a
    // loaded ad is still unused.
    if (isLoadingRewardVideo || unit.empty() || Network().IsReady(AdKind::Rewarded, unit)) return;
    // Set before the request, so that an answer arriving from within Load is not overwritten by a
    // late true.
    isLoadingRewardVideo = true;
    engine::Log::Info("Ads: loading the rewarded video {}", unit);
    VarkelMaxCounterLog::CounterLog("02.First_Rewarded_Load");
    SdkAdLinks::AdTracking(AdPlatform::Applovin, AdType::videoReward, unit, "load");
    Network().Load(AdKind::Rewarded, unit);
}

void BaseMaxAdsController::LoadInterstitial() {
    // EndInterstitialShow relies on this reset in the same way as the rewarded side does.
    isInterstitialShowing = false;
    const std::string unit = GetInterstitialAdUnitId();
    // An empty unit id ends the cycle here without a retry, since retries are scheduled only by a
    // failed load.
    if (isLoadingInterstitial || unit.empty() || Network().IsReady(AdKind::Interstitial, unit)) return;
    isLoadingInterstitial = true;
    engine::Log::Info("Ads: loading the interstitial {}", unit);
    VarkelMaxCounterLog::CounterLog("05.First_Inter_Load");
    SdkAdLinks::AdTracking(AdPlatform::Applovin, AdType::interstitial, unit, "load");
    Network().Load(AdKind::Interstitial, unit);
}

// The wait counts game time, so it stands still while the game is paused. The load repeats its own
// checks afterwards, and does nothing if another load has been started or an ad is ready by then.
engine::Routine BaseMaxAdsController::RetryLoad(bool rewarded, double delay) {
    co_await engine::WaitForSeconds(static_cast<float>(delay));
    if (rewarded) LoadRewardedVideo();
    else LoadInterstitial();
}

// False for an empty unit id, without asking the network.
bool BaseMaxAdsController::IsVideoRewardAdsReady() {
    const std::string unit = GetRewardVideoAdUnitId();
    return !unit.empty() && Network().IsReady(AdKind::Rewarded, unit);
}

bool BaseMaxAdsController::IsInterstitialAdsReady() {
    const std::string unit = GetInterstitialAdUnitId();
    return !unit.empty() && Network().IsReady(AdKind::Interstitial, unit);
}

// ---- Shows

void BaseMaxAdsController::ShowVideoAds(std::function<void()> reward, std::function<void()> closed) {
    VarkelMaxCounterLog::CounterLog("04.First_Rewarded_Show");
    // When no ad is ready, both callbacks are dropped uncalled, so callers should ask
    // IsVideoRewardAdsReady first.
    if (!IsVideoRewardAdsReady()) return;
    // A close still held for the last video's reward: that reward is given up for the new show.
    RunCaller(std::exchange(closeAfterReward_, nullptr), "rewarded close", true);
    isRewardShowing = true;
    // Starting point of the time-out in Update, which compares it on the same unscaled clock.
    rewardShownAt_ = engine::Time::unscaledTime();
    VarkelMaxCounterLog::CounterLog("04_01.First_Rewarded_Show_Success");
    const std::string unit = GetRewardVideoAdUnitId();
    engine::Log::Info("Ads: showing the rewarded video {}", unit);
    // Replaces a reward still open from the last video; from here on a reward event pays this
    // caller.
    onUserEarnedReward = std::move(reward);
    // -1 means no deadline: while the video plays, the reward may take as long as it needs.
    rewardWaitsUntil_ = -1;
    onAdClosed = std::move(closed);
    SdkAdLinks::AnnounceAdPause();
    // Last, because the network may report back from within the call, and the handlers need flag,
    // time and callbacks in place.
    Network().Show(AdKind::Rewarded, unit);
}

void BaseMaxAdsController::ShowInterstitial(std::function<void()> closed) {
    VarkelMaxCounterLog::CounterLog("07.First_Inter_Show");
    // Without a ready ad the closed callback is neither stored nor called.
    if (!IsInterstitialAdsReady()) return;
    isInterstitialShowing = true;
    interstitialShownAt_ = engine::Time::unscaledTime();
    VarkelMaxCounterLog::CounterLog("07_01.First_Inter_Show_Success");
    const std::string unit = GetInterstitialAdUnitId();
    engine::Log::Info("Ads: showing the interstitial {}", unit);
    // Stored before Show, so that even an immediate hidden event finds the right caller.
    onAdFullClosed = std::move(closed);
    SdkAdLinks::AnnounceAdPause();
    Network().Show(AdKind::Interstitial, unit);
}

// Handles events that stay away. The show time-out comes first, as it may set the two deadlines
// tested below; the lapsed reward is dropped before the held close runs, so the caller is not
// closed with an expired reward still open.
void BaseMaxAdsController::Update() {
    const double now = engine::Time::unscaledTime();
    if (isRewardShowing && now - rewardShownAt_ > kShowTimeout) {
        engine::Log::Warning("Ads: the rewarded video did not close within {} s; ending it", kShowTimeout);
        EndRewardedShow("time-out", kLateRewardSeconds);  // the network may still be showing it
    }
    // The test for zero or more is needed because -1 lies before any current time and would drop
    // the reward in the show's first frame.
    if (onUserEarnedReward && rewardWaitsUntil_ >= 0 && now > rewardWaitsUntil_) {
        engine::Log::Info("Ads: the rewarded video was hidden {} s ago without a reward; none is paid", kLateRewardSeconds);
        onUserEarnedReward = nullptr;
        rewardWaitsUntil_ = -1;
    }
    if (closeAfterReward_ && now > closeWaitsUntil_) {
        engine::Log::Info("Ads: no reward came for the rewarded video that ended; its caller closes");
        // The exchange empties the member before the call, so a callback that starts another video
        // does not run this close a second time.
        RunCaller(std::exchange(closeAfterReward_, nullptr), "rewarded close", true);
    }
    // An interstitial pays nothing, so its time-out closes the caller at once.
    if (isInterstitialShowing && now - interstitialShownAt_ > kShowTimeout) {
        engine::Log::Warning("Ads: the interstitial did not close within {} s; ending it", kShowTimeout);
        EndInterstitialShow("time-out");
    }
}

// Common end of a rewarded show for hidden, display failure and time-out. A closeWait of zero or
// less closes the caller at once; a positive one holds the close while a reward is open.
void BaseMaxAdsController::EndRewardedShow(const char* why, double closeWait) {
    // Must be read before the load, which clears the flag.
    const bool wasShowing = isRewardShowing;
    LoadRewardedVideo();  // clears the showing flag
    // A hidden event can follow a time-out that has already ended the show. Stopping here keeps
    // the close callback and the end of the ad pause from running twice.
    if (!wasShowing) {
        engine::Log::Info("Ads: rewarded video {} after its show had ended", why);
        return;
    }
    // Once the reward has been paid, or if the caller gave none, there is nothing to wait for and
    // the close runs at once.
    if (closeWait > 0 && onUserEarnedReward) {
        // The network may report the reward after the video is gone: the caller hears of the close
        // once the reward is paid, or closeWait later, so a video that pays at its end is paid
        // before its caller closes.
        const double now = engine::Time::unscaledTime();
        // Two separate deadlines: this one ends the right to the reward, the next one ends the
        // caller's wait for its close. After a time-out both use kLateRewardSeconds and fall
        // together.
        rewardWaitsUntil_ = now + kLateRewardSeconds;
        closeWaitsUntil_ = now + closeWait;
        // Moves the close out of onAdClosed, so exactly one member owns it and it cannot run from
        // both.
        closeAfterReward_ = std::exchange(onAdClosed, nullptr);
        // The game's pause ends now, although the caller's close is still held.
        SdkAdLinks::EndAdPause();
        return;
    }
    RunCaller(onAdClosed, "rewarded close", true);
    // Reached even when the callback throws, since RunCaller catches it; the game would otherwise
    // stay paused.
    SdkAdLinks::EndAdPause();
}

void BaseMaxAdsController::EndInterstitialShow(const char* why) {
    // Saved first for the same reason as on the rewarded side: LoadInterstitial resets it.
    const bool wasShowing = isInterstitialShowing;
    LoadInterstitial();
    if (!wasShowing) {
        engine::Log::Info("Ads: interstitial {} after its show had ended", why);
        return;
    }
    // No close is held here, because there is no reward to wait for.
    RunCaller(onAdFullClosed, "interstitial close", false);
    SdkAdLinks::EndAdPause();
}

// ---- Rewarded callbacks

void BaseMaxAdsController::OnRewardedAdLoadedEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: rewarded video loaded {}", unit);
    isLoadingRewardVideo = false;
    isRewardedClick = false;
    // A success ends the run of failures, so the next failure waits 2 s again.
    retryRewardedVideoAttempt = 0;
    VarkelMaxCounterLog::CounterLog("03.First_Rewarded_Load_Success");
}

void BaseMaxAdsController::OnRewardedAdLoadFailedEvent(const std::string& unit, const platform::AdError& error) {
    isRewardedClick = false;
    // Must be cleared before the retry runs, or the retry would take the failed load for one still
    // open and return.
    isLoadingRewardVideo = false;
    // Counted before the delay is worked out: the first failure waits 2 s, the second 4 s, the
    // third 8 s.
    ++retryRewardedVideoAttempt;
    const double delay = RetryDelay(retryRewardedVideoAttempt);
    engine::Log::Info("Ads: rewarded video {} failed to load ({}); retry in {} s", unit, error.message, delay);
    StartRoutine(RetryLoad(true, delay));
}

void BaseMaxAdsController::OnRewardedAdDisplayedEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: rewarded video displayed {}", unit);
}

void BaseMaxAdsController::OnRewardedAdFailedToDisplayEvent(const std::string& unit, const platform::AdError& error,
                                                            const platform::AdInfo&) {
    engine::Log::Info("Ads: rewarded video {} failed to display ({})", unit, error.message);
    // Passes no close wait, as a video that was not displayed has no late reward to expect.
    EndRewardedShow("display failure");
}

void BaseMaxAdsController::OnRewardedAdClickedEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: rewarded video clicked {}", unit);
    isRewardedClick = true;
}

// Usual end of a video. If the reward came earlier the caller closes at once; if not, the close is
// held for up to kCloseWaitSeconds.
void BaseMaxAdsController::OnRewardedAdHiddenEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: rewarded video hidden {}", unit);
    EndRewardedShow("hidden", kCloseWaitSeconds);
}

void BaseMaxAdsController::OnRewardedAdReceivedRewardEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: rewarded video {} earned its reward", unit);
    // Paid whenever it comes for the show that set it, also after "hidden" or the time-out; once.
    auto reward = std::move(onUserEarnedReward);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly. Doing so
    // before the call also protects a new reward that the callback may set by starting another
    // video.
    onUserEarnedReward = nullptr;
    // Empty when the reward was paid before, when its deadline passed in Update, or when the
    // caller gave none.
    if (!reward) {
        engine::Log::Info("Ads: no reward is waiting for this video; nothing paid");
        return;
    }
    RunCaller(reward, "reward", true);
    // Reward first, then the held close. If the video is still on screen nothing is held, and the
    // close follows with the hidden event.
    RunCaller(std::exchange(closeAfterReward_, nullptr), "rewarded close", true);
}

void BaseMaxAdsController::OnRewardedAdRevenuePaidEvent(const std::string& unit, const platform::AdInfo& info) {
    engine::Log::Info("Ads: rewarded video revenue {}", unit);
    LogImpression(unit, &info);
}

// ---- Interstitial callbacks

void BaseMaxAdsController::OnInterstitialLoadedEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: interstitial loaded {}", unit);
    isLoadingInterstitial = false;
    isInterstitialClick = false;
    // Interstitials keep their own failure count, so trouble with one ad kind does not slow the
    // other.
    retryInterstitialAttempt = 0;
    VarkelMaxCounterLog::CounterLog("06.First_Inter_LoadSuccess");
}

void BaseMaxAdsController::OnInterstitialLoadFailedEvent(const std::string& unit, const platform::AdError& error) {
    isInterstitialClick = false;
    // Cleared ahead of the retry, whose load would otherwise be refused.
    isLoadingInterstitial = false;
    ++retryInterstitialAttempt;
    // Same schedule as for rewarded videos: 2, 4, 8 and so on up to 64 s.
    const double delay = RetryDelay(retryInterstitialAttempt);
    engine::Log::Info("Ads: interstitial {} failed to load ({}); retry in {} s", unit, error.message, delay);
    StartRoutine(RetryLoad(false, delay));
}

void BaseMaxAdsController::OnInterstitialDisplayedEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: interstitial displayed {}", unit);
}

void BaseMaxAdsController::OnInterstitialAdFailedToDisplayEvent(const std::string& unit,
                                                                const platform::AdError& error,
                                                                const platform::AdInfo&) {
    engine::Log::Info("Ads: interstitial {} failed to display ({})", unit, error.message);
    isInterstitialClick = false;
    // A failed display ends the show like a hidden event does, so the caller goes on and the next
    // ad is loaded.
    EndInterstitialShow("display failure");
}

void BaseMaxAdsController::OnInterstitialClickedEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: interstitial clicked {}", unit);
    isInterstitialClick = true;
}

void BaseMaxAdsController::OnInterstitialHiddenEvent(const std::string& unit, const platform::AdInfo&) {
    engine::Log::Info("Ads: interstitial hidden {}", unit);
    // Harmless after a time-out: the show has been ended already, so only a log line follows
    // besides the load check.
    EndInterstitialShow("hidden");
}

void BaseMaxAdsController::OnInterstitialAdRevenuePaidEvent(const std::string& unit, const platform::AdInfo& info) {
    engine::Log::Info("Ads: interstitial revenue {}", unit);
    LogImpression(unit, &info);
}

// Sends one paid impression with the player's details. These are passed as functions, so the
// tracker reads them when it needs them, not when the event arrives.
void BaseMaxAdsController::LogImpression(const std::string& adUnitId, const platform::AdInfo* adInfo) {
    if (!adInfo) {
        engine::Log::Info("Ads: impression of {} without ad information; not sent", adUnitId);
        return;
    }
    // The tracker may keep the functions longer than this component lives, so they hold a Ref.
    engine::Ref<BaseMaxAdsController> self(this);
    // Turns a getter into a function that calls it on this component, or gives an empty text once
    // the component is gone.
    auto provider = [self](std::string (BaseMaxAdsController::*get)()) {
        return [self, get]() -> std::string {
            auto* c = self.get();
            return c ? (c->*get)() : std::string();
        };
    };
    MAXImpressionTracking::LogImpression(adInfo, provider(&BaseMaxAdsController::GetTargetLevel),
                                         provider(&BaseMaxAdsController::GetGroup),
                                         provider(&BaseMaxAdsController::GetSubGroup),
                                         provider(&BaseMaxAdsController::GetUserType));
}

}  // namespace jambry
