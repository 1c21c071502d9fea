#pragma once
// The ads service's settings for the house-ad cache.
#include "engine/Json.h"

#include <cstdint>

namespace jambry {

struct AdsConfig {
    std::int32_t fileLimitCount = 60;
    bool enableFirstRequestAds = true;
};

JAMBRY_JSON_RECORD(AdsConfig, fileLimitCount, enableFirstRequestAds)

}  // namespace jambry
