#pragma once
// The campaign list as the campaign server sends it and as "ads_inhouse_data.dat" caches it.
#include "ads/promo/AdsCampaign.h"
#include "engine/Json.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace jambry {

struct AdsCampaignCollection {
    std::int32_t code = 0;
    std::optional<std::vector<AdsCampaign>> result;

    // No campaign here has the same id and time (true without a result).
    bool IsCampaignNew(const AdsCampaign& campaign) const;
};
JAMBRY_JSON_RECORD(AdsCampaignCollection, code, result)

}  // namespace jambry
