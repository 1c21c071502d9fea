#pragma once
// The saved counter of one ad slot: views in the current counting window and the time of the last
// view (seconds since 2000-01-01 of the device's local clock).
#include "core/AdsSetting.h"
#include "engine/Json.h"

#include <string>
#include <vector>

namespace jambry {

struct AdsData {
    static constexpr double kCountingWindow = 64800;  // 18 hours

    std::string adsName;
    int adsCount = 0;
    double adsTimeStamp = 0;

    AdsData() = default;
    explicit AdsData(std::string name) : adsName(std::move(name)) {}

    // May the slot offer an ad at `now` under these rules (clears a count older than the window).
    bool CanShowAds(const std::vector<AdsSetting>& rules, double now);
    // One view at `now`.
    void OnShowAds(double now);
    // Whole minutes left in the cool-down, at least 1.
    int GetAdsCooldown(const std::vector<AdsSetting>& rules, double now) const;
};
JAMBRY_JSON_RECORD(AdsData, adsName, adsCount, adsTimeStamp)

// The rule of that name (the last equal one), or a fresh "default" rule {quota 1, cool-down 1800}.
AdsSetting FindAdsSetting(const std::vector<AdsSetting>& rules, const std::string& name);

}  // namespace jambry
