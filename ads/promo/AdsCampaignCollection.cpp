/*
 * Matches id and time together, so a known id with another time counts as new.
 */
#include "ads/promo/AdsCampaignCollection.h"

namespace jambry {

bool AdsCampaignCollection::IsCampaignNew(const AdsCampaign& campaign) const {
    if (!result) return true;
    for (const auto& c : *result)
        if (c.id == campaign.id && c.time == campaign.time) return false;
    return true;
}

}  // namespace jambry
