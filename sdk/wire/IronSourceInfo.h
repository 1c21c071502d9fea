#pragma once
// A service description record nested in the app information report (JSON).
#include "engine/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct IronSourceInfo {
    std::string appKey;
    std::string sdkVersion;
    bool operator==(const IronSourceInfo&) const = default;
};
JAMBRY_JSON_RECORD(IronSourceInfo, appKey, sdkVersion)

}  // namespace jambry
