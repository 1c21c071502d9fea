#pragma once
// The class rules ("player_classify_data"): purchase and key thresholds, and the ad rules of
// each of the five classes.
#include "core/AdsFullCondition.h"
#include "core/AdsSettings.h"
#include "engine/Json.h"

#include <vector>

namespace jambry {

struct PlayerClassifyData {
    static constexpr int ClassCount = 5;

    float moneyThreshold = 5.99f;
    std::vector<int> keyThresholds{15, 35};
    std::vector<AdsSettings> adsSettingsCollection;
    std::vector<AdsFullCondition> adsFullConditions;
};
JAMBRY_JSON_RECORD(PlayerClassifyData, moneyThreshold, keyThresholds, adsSettingsCollection, adsFullConditions)

}  // namespace jambry
