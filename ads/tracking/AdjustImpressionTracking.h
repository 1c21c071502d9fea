#pragma once
// The attribution sink of a paid impression: the ad revenue record, its placement only when given.
#include "platform/Attribution.h"

#include <string>

namespace jambry {

class AdjustImpressionTracking {
public:
    static void LogImpression(platform::AdRevenue adRevenue, const std::string& adSource,
                              const std::string& adUnitName, double revenue, const std::string& currencyCode,
                              const std::string& placement);
};

}  // namespace jambry
