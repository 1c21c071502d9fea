#pragma once
// The body of the app-update check (JSON).
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct GetUpdateAppRequest {
    std::string appId;
    std::int32_t os = 0;
    std::string version;
    std::string lang;
    std::string sdkVersion;
};

JAMBRY_JSON_RECORD(GetUpdateAppRequest, appId, os, version, lang, sdkVersion)

}  // namespace jambry
