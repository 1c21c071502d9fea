/*
 * Reports one paid impression as one analytics event. It keeps no state and filters no repeats, so
 * a caller that reports the same impression twice has its revenue logged twice.
 */
#include "ads/tracking/FirebaseImpressionTracking.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

void FirebaseImpressionTracking::LogImpression(const std::string& ad_platform, const std::string& ad_source,
                                               const std::string& ad_unit_name, const std::string& ad_format,
                                               double revenue, const std::string& currencyCode) {
    // The revenue goes in as a number, not text, so it can be summed; the currency beside it gives
    // that sum its unit.
    platform::Services::analytics().LogEvent("ad_impression", {{"ad_platform", ad_platform},
                                                               {"ad_source", ad_source},
                                                               {"ad_unit_name", ad_unit_name},
                                                               {"ad_format", ad_format},
                                                               {"value", revenue},
                                                               {"currency", currencyCode}});
}

}  // namespace jambry
