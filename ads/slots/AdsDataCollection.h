#pragma once
// The saved counters of every ad slot ("ads_data.dat"), in the order of the rules they were built
// from. Lookups by name take the last equal entry; a name without a counter is measured as a fresh
// "default" counter whose changes are not kept.
#include "ads/slots/AdsData.h"
#include "core/AdsSetting.h"
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

struct AdsDataCollection {
    std::vector<AdsData> adsCollection;

    AdsDataCollection() = default;
    // One fresh counter per rule, in rule order.
    explicit AdsDataCollection(const std::vector<AdsSetting>& settings);

    // Rebuilds the list from the rules by slot name: counters of known names keep their counts and
    // stamps, new names start at zero, names no rule carries are dropped.
    void UpdateAdsCollection(const std::vector<AdsSetting>& settings);

    bool CanShowAds(const std::string& name, const std::vector<AdsSetting>& rules, double now);
    void OnWatchAdsCompleted(const std::string& name, double now);
    void ResetAdsCount(const std::string& name);
    int GetAdsCooldown(const std::string& name, const std::vector<AdsSetting>& rules, double now);

    // The counter of that name, or nullptr.
    AdsData* GetAdsDataByName(const std::string& name);
};
JAMBRY_JSON_RECORD(AdsDataCollection, adsCollection)

}  // namespace jambry
