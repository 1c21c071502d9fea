#pragma once
#include "engine/Json.h"

#include <string>

namespace jambry {

// One ad slot: its name, quota and cool-down in seconds.
struct AdsSetting {
    std::string adsName = "default";
    int adsQuota = 1;
    int adsCooldown = 1800;
};
JAMBRY_JSON_RECORD(AdsSetting, adsName, adsQuota, adsCooldown)

}  // namespace jambry
