/*
 * Picks who serves a full-screen ad. BaseStart collects the sources below the object, and the four
 * road helpers each try one road and return whether an ad was started. ShowInterstitial and
 * ShowVideoAds ask the ads service which road to prefer, then try that road and the other one in
 * the reply callback. When the in-house road was tried and had nothing ready, it is also told to
 * load, so that a later call may find an ad.
 */
#include "sdk/inhouse/VarkelAdManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "sdk/inhouse/AdScreen.h"
#include "sdk/inhouse/VarkelAds.h"

namespace jambry {

void VarkelAdManager::Start() { BaseStart(); }

void VarkelAdManager::BaseStart() {
    // Starting rebuilds the list from nothing, so a source added by hand before this point is
    // dropped; add it after Start.
    adOutHouseController_.clear();
    for (auto* source : gameObject()->GetComponentsInChildren<varkel::IAdsInterface>()) {
        // The in-house source implements the same interface and may sit below this object; listing
        // it here would make it answer on both roads.
        if (dynamic_cast<AdInhouseController*>(source)) continue;
        AddAdOutHouseController(source);
    }
}

void VarkelAdManager::AddAdOutHouseController(varkel::IAdsInterface* adController) {
    if (!adController) return;
    Source s;
    s.source = adController;
    // An engine object can be destroyed while listed, so a reference is kept to notice that. Any
    // other source has no such check and must outlive this manager.
    if (auto* object = dynamic_cast<engine::Object*>(adController)) {
        s.owner = engine::Ref<engine::Object>(object);
        s.owned = true;
    }
    adOutHouseController_.push_back(std::move(s));
}

// Builds a fresh list per call, so a loop over it is not disturbed if a source adds another one
// while being asked. The owner is tested before the raw pointer is handed out.
std::vector<varkel::IAdsInterface*> VarkelAdManager::OutHouseSources() const {
    std::vector<varkel::IAdsInterface*> out;
    for (const auto& s : adOutHouseController_)
        if (!s.owned || s.owner) out.push_back(s.source);
    return out;
}

// Ready means that either road could show now; the service's preference plays no part here.
bool VarkelAdManager::IsInterstitialReady() {
    for (auto* s : OutHouseSources())
        if (s->IsInterstitialAdsReady()) return true;
    return adInhouseController && adInhouseController->IsInterstitialAdsReady();
}

bool VarkelAdManager::IsRewardVideoAdsReady() {
    for (auto* s : OutHouseSources())
        if (s->IsVideoRewardAdsReady()) return true;
    return adInhouseController && adInhouseController->IsVideoRewardAdsReady();
}

bool VarkelAdManager::CanShowAds(const std::string&) { return true; }

// The first ready source in list order wins. With A not ready and B and C ready, B shows and C is
// never asked.
bool VarkelAdManager::ShowInterstitialOutHouse(const std::function<void()>& OnShowCompleted, const std::function<void()>& onAdClosed) {
    for (auto* s : OutHouseSources()) {
        if (!s->IsInterstitialAdsReady()) continue;
        s->ShowInterstitial(onAdClosed);
        // Runs as soon as the source's show call returns, whereas onAdClosed is handed to the
        // source to call.
        if (OnShowCompleted) OnShowCompleted();
        return true;
    }
    return false;
}

bool VarkelAdManager::ShowInterstitialInHouse(const std::function<void()>& OnShowCompleted, const std::function<void()>& onAdClosed) {
    auto* inhouse = adInhouseController.get();
    if (!inhouse || !inhouse->IsInterstitialAdsReady()) return false;
    inhouse->ShowInterstitial(onAdClosed);
    if (OnShowCompleted) OnShowCompleted();
    return true;
}

bool VarkelAdManager::ShowVideoAdsOutHouse(const std::function<void()>& onUserEarnedReward, const std::function<void()>& onAdClosed) {
    for (auto* s : OutHouseSources()) {
        if (!s->IsVideoRewardAdsReady()) continue;
        s->ShowVideoAds(onUserEarnedReward, onAdClosed);
        return true;
    }
    return false;
}

bool VarkelAdManager::ShowVideoAdsInHouse(const std::function<void()>& onUserEarnedReward, const std::function<void()>& onAdClosed) {
    auto* inhouse = adInhouseController.get();
    if (!inhouse || !inhouse->IsVideoRewardAdsReady()) return false;
    inhouse->ShowVideoAds(onUserEarnedReward, onAdClosed);
    return true;
}

void VarkelAdManager::ShowInterstitial(std::function<void()> OnShowCompleted, std::function<void()> onAdClosed) {
    // With no in-house source there is nothing to choose between, so the service is not asked.
    if (!adInhouseController) {
        ShowInterstitialOutHouse(OnShowCompleted, onAdClosed);
        return;
    }
    // The reply may come after this manager is destroyed, so the callback holds a reference and
    // stops when it is empty.
    engine::Ref<VarkelAdManager> self(this);
    VarkelAds::GetAdSource(static_cast<int>(AdScreen::FullSlot()), [self, OnShowCompleted, onAdClosed](AdSourceType source) {
        auto* m = self.get();
        if (!m) return;
        if (source == AdSourceType::InHouse) {
            if (m->ShowInterstitialInHouse(OnShowCompleted, onAdClosed)) return;
            if (auto* inhouse = m->adInhouseController.get()) inhouse->LoadInterstitial();
            m->ShowInterstitialOutHouse(OnShowCompleted, onAdClosed);
            return;
        }
        // Every reply other than InHouse lands here, including a number that matches no
        // enumerator.
        if (m->ShowInterstitialOutHouse(OnShowCompleted, onAdClosed)) return;
        engine::Log::Warning("No Ads OutHouse");
        if (m->ShowInterstitialInHouse(OnShowCompleted, onAdClosed)) return;
        engine::Log::Warning("No Ads Inhouse");
        if (auto* inhouse = m->adInhouseController.get()) inhouse->LoadInterstitial();
    });
}

void VarkelAdManager::ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed) {
    if (!adInhouseController) {
        ShowVideoAdsOutHouse(onUserEarnedReward, onAdClosed);
        return;
    }
    engine::Ref<VarkelAdManager> self(this);
    VarkelAds::GetAdSource(static_cast<int>(AdScreen::VideoSlot()), [self, onUserEarnedReward, onAdClosed](AdSourceType source) {
        auto* m = self.get();
        if (!m) return;
        if (source == AdSourceType::InHouse) {
            if (m->ShowVideoAdsInHouse(onUserEarnedReward, onAdClosed)) return;
            // The load is requested for a later call; this one goes on to the other sources at
            // once.
            if (auto* inhouse = m->adInhouseController.get()) inhouse->LoadRewardedVideo();
            m->ShowVideoAdsOutHouse(onUserEarnedReward, onAdClosed);
            return;
        }
        if (m->ShowVideoAdsOutHouse(onUserEarnedReward, onAdClosed)) return;
        if (m->ShowVideoAdsInHouse(onUserEarnedReward, onAdClosed)) return;
        if (auto* inhouse = m->adInhouseController.get()) inhouse->LoadRewardedVideo();
    });
}

}  // namespace jambry
