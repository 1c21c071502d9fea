#pragma once
// The analytics sink of a paid impression: event "ad_impression".
#include <string>

namespace jambry {

class FirebaseImpressionTracking {
public:
    static void LogImpression(const std::string& ad_platform, const std::string& ad_source,
                              const std::string& ad_unit_name, const std::string& ad_format, double revenue,
                              const std::string& currencyCode);
};

}  // namespace jambry
