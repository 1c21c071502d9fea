#pragma once
#include "core/AdsSetting.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

// The ad slots of one player class.
struct AdsSettings {
    std::vector<AdsSetting> adsSettings;
};
JAMBRY_JSON_RECORD(AdsSettings, adsSettings)

}  // namespace jambry
