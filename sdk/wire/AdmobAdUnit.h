#pragma once
// A service description record nested in the app information report (JSON).
#include "engine/Json.h"
#include "sdk/wire/AdmobAdFormat.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct AdmobAdUnit {
    std::string adName;
    std::string adUnitId;
    AdmobAdFormat adFormat = AdmobAdFormat::AppOpen;
    bool operator==(const AdmobAdUnit&) const = default;
};
JAMBRY_JSON_RECORD(AdmobAdUnit, adName, adUnitId, adFormat)

}  // namespace jambry
