#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// One ad slot: its name, quota and cool-down in seconds.
struct AdsSetting {
    std::string adsName;
    int adsQuota = 0;
    int adsCooldown = 0;
};
JAMBRY_JSON_RECORD(AdsSetting, adsName, adsQuota, adsCooldown)

}  // namespace jambry
