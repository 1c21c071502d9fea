#pragma once
// A service description record nested in the app information report (JSON).
#include "engine/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jambry {

struct FacebookInfo {
    std::string appId;
    std::string clientToken;
    bool operator==(const FacebookInfo&) const = default;
};
JAMBRY_JSON_RECORD(FacebookInfo, appId, clientToken)

}  // namespace jambry
