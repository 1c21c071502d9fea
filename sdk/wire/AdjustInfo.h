#pragma once
// A service description record nested in the app information report (JSON).
#include "engine/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct AdjustInfo {
    std::string appTokenKey;
    std::string environment;
    std::string sdkVersion;

    AdjustInfo() = default;
    // Token and version trimmed.
    AdjustInfo(std::string_view appTokenKey, std::string environment, std::string_view sdkVersion);
    bool operator==(const AdjustInfo&) const = default;
};
JAMBRY_JSON_RECORD(AdjustInfo, appTokenKey, environment, sdkVersion)

}  // namespace jambry
