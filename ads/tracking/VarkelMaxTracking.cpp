/*
 * Forwards the mediation callbacks of four ad kinds to the SDK as named steps such as
 * "load_success" or "click". Awake subscribes to each kind's events and stores the listener ids; a
 * callback then goes through Track, which maps the kind to the SDK's ad type and sends the unit
 * with the step name. OnDestroy needs those stored ids to unsubscribe.
 */
#include "ads/tracking/VarkelMaxTracking.h"

#include "sdk/SdkAdLinks.h"
#include "engine/GameObject.h"
#include "platform/AdNetwork.h"
#include "platform/Services.h"

namespace jambry {

using platform::AdKind;

namespace {

// The switch covers the four kinds; the return after it serves only a value outside them, which is
// then reported as an interstitial.
AdType TypeOf(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded: return AdType::videoReward;
        case AdKind::Interstitial: return AdType::interstitial;
        case AdKind::Banner: return AdType::banner;
        case AdKind::MREC: return AdType::MREC;
    }
    return AdType::interstitial;
}

void Track(AdKind kind, const std::string& unit, const char* what) {
    SdkAdLinks::AdTracking(AdPlatform::Applovin, TypeOf(kind), unit, what);
}

}  // namespace

void VarkelMaxTracking::Initialize() {
    if (instance) return;
    auto* obj = engine::GameObject::Create("VarkelMaxTracking");
    engine::DontDestroyOnLoad(obj);
    instance = obj->AddComponent<VarkelMaxTracking>();
}

void VarkelMaxTracking::LoadAd(AdType adType, const std::string& adUnitId) {
    SdkAdLinks::AdTracking(AdPlatform::Applovin, adType, adUnitId, "load");
}

void VarkelMaxTracking::Awake() {
    auto& network = platform::Services::adNetwork();
    // Rewarded and interstitial: all seven lifecycle callbacks.
    for (AdKind kind : {AdKind::Rewarded, AdKind::Interstitial}) {
        auto& e = network.Events(kind);
        // The ids are stored beside their kind because OnDestroy must remove them from that same
        // kind's events. The lambdas copy kind, since the loop variable is gone when a callback
        // fires later.
        subscriptions_.push_back(
            {kind,
             {e.onLoaded.Add([kind](const std::string& u, const platform::AdInfo&) { Track(kind, u, "load_success"); }),
              e.onLoadFailed.Add(
                  [kind](const std::string& u, const platform::AdError&) { Track(kind, u, "load_failed"); }),
              e.onDisplayed.Add(
                  [kind](const std::string& u, const platform::AdInfo&) { Track(kind, u, "show_success"); }),
              e.onClicked.Add([kind](const std::string& u, const platform::AdInfo&) { Track(kind, u, "click"); }),
              e.onHidden.Add([kind](const std::string& u, const platform::AdInfo&) { Track(kind, u, "hidden"); }),
              e.onDisplayFailed.Add([kind](const std::string& u, const platform::AdError&, const platform::AdInfo&) {
                  Track(kind, u, "show_failed");
              }),
              e.onRevenuePaid.Add(
                  [kind](const std::string& u, const platform::AdInfo&) { Track(kind, u, "revenue_paid"); })}});
    }
    // Banner and medium rectangle: loaded, load failed, clicked, and revenue (counted as a show too).
    for (AdKind kind : {AdKind::Banner, AdKind::MREC}) {
        auto& e = network.Events(kind);
        subscriptions_.push_back(
            {kind,
             {e.onLoaded.Add([kind](const std::string& u, const platform::AdInfo&) { Track(kind, u, "load_success"); }),
              e.onLoadFailed.Add(
                  [kind](const std::string& u, const platform::AdError&) { Track(kind, u, "load_failed"); }),
              e.onClicked.Add([kind](const std::string& u, const platform::AdInfo&) { Track(kind, u, "click"); }),
              e.onRevenuePaid.Add([kind](const std::string& u, const platform::AdInfo&) {
                  // No display callback is subscribed for these kinds, so a paid impression stands
                  // for the show: one revenue callback sends "show_success" first, then
                  // "revenue_paid".
                  Track(kind, u, "show_success");
                  Track(kind, u, "revenue_paid");
              })}});
    }
}

void VarkelMaxTracking::OnDestroy() {
    auto& network = platform::Services::adNetwork();
    // Clearing the list after the removals means a second call finds no ids to remove.
    for (auto& [kind, ids] : subscriptions_) {
        auto& e = network.Events(kind);
        for (int id : ids) e.Remove(id);
    }
    subscriptions_.clear();
}

}  // namespace jambry
