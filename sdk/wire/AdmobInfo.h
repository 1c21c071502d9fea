#pragma once
// A service description record nested in the app information report (JSON).
#include "engine/Json.h"
#include "sdk/wire/AdmobAdUnit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct AdmobInfo {
    std::string admobAppId;
    std::vector<AdmobAdUnit> adUnits;
    bool operator==(const AdmobInfo&) const = default;
};
JAMBRY_JSON_RECORD(AdmobInfo, admobAppId, adUnits)

}  // namespace jambry
