/*
 * Reports the steps of an ad's life as "ads_tracking" analytics events. The named methods supply a
 * fixed type text and hand their arguments on to Track, which turns both enums into text and logs
 * one event with four parameters. OnAdClick, for example, differs from OnAdHidden only in sending
 * "click" instead of "hidden".
 */
#include "sdk/analytics/VarkelAdTracking.h"

#include "sdk/VarkelAnalytics.h"
#include "sdk/analytics/EnumNames.h"

namespace jambry {

void VarkelAdTracking::Track(AdPlatform adPlatform, AdType adType, const std::string& adUnitId, const std::string& type) {
    // The parameters are built inside the try too, so an exception from the name conversion ends
    // here just as one from LogEvent does.
    try {
        VarkelAnalytics::LogEvent("ads_tracking", {Parameter("adPlatform", EnumNames::Of(adPlatform)),
                                                   Parameter("adType", EnumNames::Of(adType)),
                                                   Parameter("adUnitId", adUnitId), Parameter("type", type)});
    } catch (...) {
    }
}

void VarkelAdTracking::LoadAd(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "load"); }
void VarkelAdTracking::OnAdLoaded(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "load_success"); }
void VarkelAdTracking::OnAdLoadFailed(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "load_failed"); }
void VarkelAdTracking::OnAdShowSuccess(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "show_success"); }
void VarkelAdTracking::OnAdShowFailed(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "show_failed"); }
void VarkelAdTracking::OnAdHidden(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "hidden"); }
void VarkelAdTracking::OnAdClick(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "click"); }
void VarkelAdTracking::OnAdRevenuePaid(AdPlatform p, AdType t, const std::string& id) { Track(p, t, id, "revenue_paid"); }

}  // namespace jambry
