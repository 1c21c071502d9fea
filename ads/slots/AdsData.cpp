/*
 * Limits how often one slot shows ads. CanShowAds tests the counter against a rule looked up by
 * name on each call, and OnShowAds moves it on after a view.
 */
#include "ads/slots/AdsData.h"

#include <cmath>

namespace jambry {

AdsSetting FindAdsSetting(const std::vector<AdsSetting>& rules, const std::string& name) {
    const AdsSetting* found = nullptr;
    for (const auto& r : rules)
        if (r.adsName == name) found = &r;
    if (found) return *found;
    AdsSetting fresh;
    fresh.adsName = "default";
    return fresh;
}

bool AdsData::CanShowAds(const std::vector<AdsSetting>& rules, double now) {
    const AdsSetting rule = FindAdsSetting(rules, adsName);
    // The window runs from the latest view, so each view restarts it.
    if (now - adsTimeStamp > kCountingWindow) adsCount = 0;
    return adsCount < rule.adsQuota && now - adsTimeStamp > static_cast<double>(rule.adsCooldown);
}

void AdsData::OnShowAds(double now) {
    adsCount += 1;
    adsTimeStamp = now;
}

int AdsData::GetAdsCooldown(const std::vector<AdsSetting>& rules, double now) const {
    const AdsSetting rule = FindAdsSetting(rules, adsName);
    const double minutes = (adsTimeStamp + rule.adsCooldown - now) / 60.0;
    const double whole = std::trunc(minutes);
    // Stamp 1000, cool-down 1800, now 1300: 2500 / 60 truncates to 41. Expired or NaN results give
    // 1.
    if (!(whole >= 1)) return 1;
    return whole > 1e9 ? 1000000000 : static_cast<int>(whole);
}

}  // namespace jambry
