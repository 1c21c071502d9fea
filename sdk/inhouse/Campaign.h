#pragma once
// The reply to a house-ad load: a campaign and its media items.
#include "engine/Json.h"
#include "sdk/inhouse/AdsItem.h"

#include <string>
#include <vector>

namespace jambry {

struct Campaign {
    std::string id;
    std::vector<AdsItem> ads;
};

JAMBRY_JSON_RECORD(Campaign, id, ads)

}  // namespace jambry
