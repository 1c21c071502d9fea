/*
 * Fans one impression out to three sinks that each take a different subset of its data. The
 * overload taking ad information unpacks it and calls the other, which does the sending.
 */
#include "ads/tracking/MAXImpressionTracking.h"

#include "ads/tracking/AdjustImpressionTracking.h"
#include "ads/tracking/FirebaseImpressionTracking.h"
#include "ads/tracking/VarkelImpressionTracking.h"

namespace jambry {

void MAXImpressionTracking::LogImpression(const platform::AdInfo* adInfo, const TextProvider& getTargetLevel,
                                          const TextProvider& getGroup, const TextProvider& getSubGroup,
                                          const TextProvider& getUserType) {
    if (!adInfo) return;
    // Four neighbouring arguments are plain strings, so a swapped pair would still compile and
    // mislabel the revenue.
    LogImpression(adInfo->networkName, adInfo->adUnitIdentifier, adInfo->adFormat, adInfo->placement,
                  adInfo->revenue, getTargetLevel, getGroup, getSubGroup, getUserType);
}

void MAXImpressionTracking::LogImpression(const std::string& adSource, const std::string& adUnitName,
                                          const std::string& adFormat, const std::string& placement, double revenue,
                                          const TextProvider& getTargetLevel, const TextProvider& getGroup,
                                          const TextProvider& getSubGroup, const TextProvider& getUserType) {
    // The currency is fixed and no conversion happens, so revenue has to arrive in US dollars.
    FirebaseImpressionTracking::LogImpression("AppLovin", adSource, adUnitName, adFormat, revenue, "USD");
    platform::AdRevenue record;
    // Set here because the attribution step fills the other fields but never the source.
    record.source = "applovin_max_sdk";
    AdjustImpressionTracking::LogImpression(record, adSource, adUnitName, revenue, "USD", placement);
    // This sink gets neither the ad unit nor the placement.
    VarkelImpressionTracking::LogImpression("AppLovin", adSource, adFormat, revenue, getTargetLevel, getGroup,
                                            getSubGroup, getUserType);
}

}  // namespace jambry
