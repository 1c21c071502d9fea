#pragma once
// The body of a house-ad report: the campaign, the action and the slot.
#include "engine/Json.h"

#include <cstdint>
#include <string>

namespace jambry {

struct ActionAdsData {
    enum class AdsActionType : std::int32_t { Show = 1, Click = 2 };

    std::string campId;
    std::int32_t act = 0;
    std::int32_t type = 0;
};

JAMBRY_JSON_RECORD(ActionAdsData, campId, act, type)

}  // namespace jambry
