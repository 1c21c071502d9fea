#pragma once
// A service description record nested in the app information report (JSON).
#include "engine/Json.h"
#include "sdk/wire/MAXAdUnit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct MAXInfo {
    std::string sdkKey;
    std::string sdkVersion;
    std::vector<MAXAdUnit> adUnits;

    MAXInfo() = default;
    // Key and version trimmed; the list as given.
    MAXInfo(std::string_view sdkKey, std::string_view sdkVersion, std::vector<MAXAdUnit> adUnits);
    bool operator==(const MAXInfo&) const = default;
};
JAMBRY_JSON_RECORD(MAXInfo, sdkKey, sdkVersion, adUnits)

}  // namespace jambry
