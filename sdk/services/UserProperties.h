#pragma once
// The reply of the user-property query (JSON).
#include "engine/Json.h"

#include <cstdint>
#include <map>
#include <string>

namespace jambry {

struct UserProperties {
    std::map<std::string, engine::Json> data;
    double iapRevenue = 0;
    std::int32_t iapCount = 0;
    double maxIAP = 0;
    double avgIAP = 0;
};

JAMBRY_JSON_RECORD(UserProperties, data, iapRevenue, iapCount, maxIAP, avgIAP)

}  // namespace jambry
