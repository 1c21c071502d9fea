#pragma once
// The SDK sink of a paid impression: the SDK's ad impression log, only when a target-level
// provider is given.
#include "ads/tracking/ImpressionProviders.h"

#include <string>

namespace jambry {

class VarkelImpressionTracking {
public:
    static void LogImpression(const std::string& adPlatform, const std::string& adSource, const std::string& adFormat,
                              double revenue, const TextProvider& getTargetLevel, const TextProvider& getGroup,
                              const TextProvider& getSubGroup, const TextProvider& getUserType);
};

}  // namespace jambry
