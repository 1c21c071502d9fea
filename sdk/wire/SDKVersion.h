#pragma once
// The version report posted after every login (JSON).
#include "engine/Json.h"

#include <string>

namespace jambry {

struct SDKVersion {
    std::string varkelSdk;
    std::string adjustSdk;
    std::string ironSourceSdk;
    std::string maxSdk;
    std::string admobSdk;
    std::string firebaseSdk;
    std::string facebookSdk;
    std::string engineVersion;

    // engineVersion = the engine's version text.
    SDKVersion();

    bool operator==(const SDKVersion&) const = default;
};

JAMBRY_JSON_RECORD(SDKVersion, varkelSdk, adjustSdk, ironSourceSdk, maxSdk, admobSdk, firebaseSdk, facebookSdk,
                   engineVersion)

}  // namespace jambry
