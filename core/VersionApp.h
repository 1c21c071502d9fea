#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// The newest published app version ("version_data").
struct VersionApp {
    std::string androidVersion;
    std::string iosVersion;
};
JAMBRY_JSON_RECORD(VersionApp, androidVersion, iosVersion)

}  // namespace jambry
