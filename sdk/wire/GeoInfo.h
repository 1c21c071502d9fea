#pragma once
// The reply of the geo lookup (JSON).
#include "engine/Json.h"

#include <string>

namespace jambry {

struct GeoInfo {
    std::string country;
    bool operator==(const GeoInfo&) const = default;
};

JAMBRY_JSON_RECORD(GeoInfo, country)

}  // namespace jambry
