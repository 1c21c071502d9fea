#pragma once
// One paid impression of the mediation service, to the three revenue sinks in order: analytics
// ("ad_impression"), attribution (ad revenue), and the SDK's ad impression log.
#include "ads/tracking/ImpressionProviders.h"
#include "platform/AdNetwork.h"

#include <string>

namespace jambry {

class MAXImpressionTracking {
public:
    // Nothing without ad information.
    static void LogImpression(const platform::AdInfo* adInfo, const TextProvider& getTargetLevel,
                              const TextProvider& getGroup, const TextProvider& getSubGroup,
                              const TextProvider& getUserType);
    static void LogImpression(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                              const std::string& placement, double revenue, const TextProvider& getTargetLevel,
                              const TextProvider& getGroup, const TextProvider& getSubGroup,
                              const TextProvider& getUserType);
};

}  // namespace jambry
