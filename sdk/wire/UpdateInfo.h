#pragma once
// The reply of the app-update check (JSON).
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct UpdateInfo {
    std::int32_t forceUpdate = 0;
    std::string version;
    std::string message;
    std::string link;
    bool operator==(const UpdateInfo&) const = default;
};

JAMBRY_JSON_RECORD(UpdateInfo, forceUpdate, version, message, link)

}  // namespace jambry
