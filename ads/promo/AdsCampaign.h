#pragma once
// One cross-promotion campaign: the promoted app's link and the campaign's media. Its id and time
// together name one version of the campaign.
#include "ads/promo/AdsElement.h"
#include "engine/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jambry {

struct AdsCampaign {
    std::string id;
    std::string pknId;
    std::string targetUrl;
    std::vector<AdsElement> arrImages;
    std::int64_t time = 0;

    // Every medium is cached (true without media).
    bool IsCampaignCached() const;
};
JAMBRY_JSON_RECORD(AdsCampaign, id, pknId, targetUrl, arrImages, time)

}  // namespace jambry
