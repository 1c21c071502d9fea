#pragma once
// A service description record nested in the app information report (JSON).
#include "engine/Json.h"
#include "sdk/wire/MAXAdFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct MAXAdUnit {
    std::string adName;
    std::string adUnitId;
    MAXAdFormat adFormat = MAXAdFormat::Banner;
    bool operator==(const MAXAdUnit&) const = default;
};
JAMBRY_JSON_RECORD(MAXAdUnit, adName, adUnitId, adFormat)

}  // namespace jambry
