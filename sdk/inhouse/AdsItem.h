#pragma once
// One media item of a house-ad campaign.
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct AdsItem {
    std::int32_t type = 0;
    std::string url;
    std::string name;
    std::string installLink;
};

JAMBRY_JSON_RECORD(AdsItem, type, url, name, installLink)

}  // namespace jambry
