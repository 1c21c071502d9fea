/*
 * Routes questions about an ad slot to the counter stored under its name. Rules come in with each
 * call and are not kept, so UpdateAdsCollection has to run after the rule list gains a slot, or
 * that slot's views go uncounted.
 */
#include "ads/slots/AdsDataCollection.h"

namespace jambry {

AdsDataCollection::AdsDataCollection(const std::vector<AdsSetting>& settings) {
    adsCollection.reserve(settings.size());
    for (const auto& s : settings) adsCollection.emplace_back(s.adsName);
}

void AdsDataCollection::UpdateAdsCollection(const std::vector<AdsSetting>& settings) {
    std::vector<AdsData> list;
    list.reserve(settings.size());
    for (const auto& s : settings) {
        AdsData entry(s.adsName);
        for (const auto& saved : adsCollection)
            if (saved.adsName == entry.adsName) entry = saved;
        list.push_back(std::move(entry));
    }
    // Replacing the vector invalidates pointers handed out earlier by GetAdsDataByName.
    adsCollection = std::move(list);
}

AdsData* AdsDataCollection::GetAdsDataByName(const std::string& name) {
    AdsData* found = nullptr;
    for (auto& d : adsCollection)
        if (d.adsName == name) found = &d;
    return found;
}

bool AdsDataCollection::CanShowAds(const std::string& name, const std::vector<AdsSetting>& rules, double now) {
    if (auto* d = GetAdsDataByName(name)) return d->CanShowAds(rules, now);
    // Count and stamp start at 0, so the answer rests on the "default" rule's quota and cool-down
    // alone.
    AdsData fresh("default");
    return fresh.CanShowAds(rules, now);
}

void AdsDataCollection::OnWatchAdsCompleted(const std::string& name, double now) {
    if (auto* d = GetAdsDataByName(name)) d->OnShowAds(now);
}

void AdsDataCollection::ResetAdsCount(const std::string& name) {
    if (auto* d = GetAdsDataByName(name)) d->adsCount = 0;
}

int AdsDataCollection::GetAdsCooldown(const std::string& name, const std::vector<AdsSetting>& rules, double now) {
    if (auto* d = GetAdsDataByName(name)) return d->GetAdsCooldown(rules, now);
    return AdsData("default").GetAdsCooldown(rules, now);
}

}  // namespace jambry
