/*
 * Looks through a campaign's media until one is not cached.
 */
#include "ads/promo/AdsCampaign.h"

namespace jambry {

bool AdsCampaign::IsCampaignCached() const {
    for (const auto& e : arrImages)
        if (!e.IsAdsAvaiable()) return false;
    return true;
}

}  // namespace jambry
