#pragma once
// A show (act 1) or tap-through (act 2) report to the campaign server.
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct AdsCampaignStatus {
    std::string appId;
    std::string deviceId;
    std::string campId;
    std::int32_t os = 2;
    std::int32_t act = 1;
    std::int32_t type = 0;
};
JAMBRY_JSON_RECORD(AdsCampaignStatus, appId, deviceId, campId, os, act, type)

}  // namespace jambry
