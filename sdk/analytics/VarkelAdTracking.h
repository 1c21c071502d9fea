#pragma once
// "ads_tracking": one event per step of an ad's life (load, loaded, load failed, shown, show
// failed, hidden, clicked, revenue paid). A failure inside a writer is dropped. Main thread.
#include "sdk/ISdkEventSink.h"
#include "sdk/SdkAdLinks.h"

#include <string>

namespace jambry {

class VarkelAdTracking {
public:
    static void LoadAd(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdLoaded(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdLoadFailed(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdShowSuccess(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdShowFailed(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdHidden(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdClick(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdRevenuePaid(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    // One "ads_tracking" event with this "type" (the mediation links name the step by its text).
    static void Track(AdPlatform adPlatform, AdType adType, const std::string& adUnitId, const std::string& type);
};

}  // namespace jambry
