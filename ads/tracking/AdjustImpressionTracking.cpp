/*
 * Completes a revenue record and sends it to attribution. The record arrives by value, so fields
 * the caller set, such as source, are kept and the caller's own copy stays unchanged.
 */
#include "ads/tracking/AdjustImpressionTracking.h"

#include "platform/Services.h"

namespace jambry {

void AdjustImpressionTracking::LogImpression(platform::AdRevenue adRevenue, const std::string& adSource,
                                             const std::string& adUnitName, double revenue,
                                             const std::string& currencyCode, const std::string& placement) {
    adRevenue.revenue = revenue;
    adRevenue.currency = currencyCode;
    adRevenue.network = adSource;
    adRevenue.unit = adUnitName;
    // Empty text leaves the record's existing placement alone.
    if (!placement.empty()) adRevenue.placement = placement;
    platform::Services::attribution().TrackAdRevenue(adRevenue);
}

}  // namespace jambry
