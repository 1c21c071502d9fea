/*
 * Sorts the player into a class from 0 to 4 by purchase value and granted keys, and uses the class
 * as the index into the two lists of ad rules. LoadData reads those rules with the other
 * configuration records; until it has run, the ad lists are empty and the ad getters return
 * default records. The class is worked out afresh from DataController on every call, while the
 * paying-type label is stored there and changes only when UpdatePlayerClassifyLevel runs.
 */
#include "core/PlayerClassifyController.h"

#include "core/ConfigSource.h"
#include "core/SingletonSlot.h"
#include "core/DataController.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"

#include <cmath>

namespace jambry {

void PlayerClassifyController::Awake() { SingletonSlot::Claim(Instance, this, SingletonSlot::Duplicate::DestroyObject); }

void PlayerClassifyController::LoadData() {
    playerClassifyData = ConfigSource::Load<PlayerClassifyData>(
        "player_classify_data", [](const PlayerClassifyData& d) -> std::optional<std::string> {
            // NaN compares false with everything, so the test against 0 would let it pass;
            // isfinite stops it, and infinity too.
            if (!std::isfinite(d.moneyThreshold) || d.moneyThreshold <= 0)
                return std::string("moneyThreshold must be above 0");
            if (d.keyThresholds.size() < 2) return std::string("keyThresholds needs two entries");
            if (d.adsSettingsCollection.size() < PlayerClassifyData::ClassCount ||
                d.adsFullConditions.size() < PlayerClassifyData::ClassCount)
                return std::string("the ad rules need one entry per class");
            return std::nullopt;
        });
    newUpdateData = ConfigSource::Load<NewUpdateData>("new_update");
    eventData = ConfigSource::Load<EventData>("event_data");
    trialConfig = ConfigSource::Load<TrialConfig>("trial_data");
    checkInternetConfigData = ConfigSource::Load<CheckInternetConfigData>("internet_config");
    gachaPanelConfig = ConfigSource::Load<GachaPanelConfig>("gacha_panel_config");
    customerPanelConfig = ConfigSource::Load<CustomerPanelConfig>("customer_panel_config");
    // Runs after every record above is loaded, so the hook can already read the ad rules.
    if (initAds) initAds();
}

// With the default thresholds (5.99; 15 and 35 keys), a value of 2 gives class 3, and a value of 0
// with 20 keys gives class 1.
int PlayerClassifyController::GetPlayerClassifyLevel() const {
    auto* dc = DataController::Instance.get();
    if (!dc) return 0;
    float v = dc->UserIapValue();
    float t = playerClassifyData.moneyThreshold;
    if (v >= t) return 4;
    if (v > 0) return 3;
    // A negative value, such as the -1 of a value not loaded yet, ends in class 0 without a look
    // at the keys.
    if (v != 0) return 0;
    int k = dc->GetTotalKeyGranted();
    const auto& th = playerClassifyData.keyThresholds;
    if (th.size() >= 2 && k >= th[1]) return 2;
    if (!th.empty() && k >= th[0]) return 1;
    return 0;
}

AdsSettings PlayerClassifyController::GetAdsSettings() const {
    size_t c = static_cast<size_t>(GetPlayerClassifyLevel());
    const auto& all = playerClassifyData.adsSettingsCollection;
    return c < all.size() ? all[c] : AdsSettings{};
}

AdsFullCondition PlayerClassifyController::GetAdsFullCondition() const {
    size_t c = static_cast<size_t>(GetPlayerClassifyLevel());
    const auto& all = playerClassifyData.adsFullConditions;
    return c < all.size() ? all[c] : AdsFullCondition{};
}

// The bounds are exclusive: exactly 50 gives "i25", and 50.5 gives "i50".
std::string PlayerClassifyController::PayingTypeFor(float v, int keys) const {
    if (v > 300) return "i300";
    if (v > 150) return "i150";
    if (v > 50) return "i50";
    if (v > 25) return "i25";
    if (v > 10) return "i10";
    if (v > 3) return "i3";
    if (v > 0) return "i1";
    if (v == 0) {
        const auto& th = playerClassifyData.keyThresholds;
        if (th.size() >= 2 && keys >= th[1]) return "f3";
        if (!th.empty() && keys >= th[0]) return "f2";
    }
    return "f1";
}

void PlayerClassifyController::UpdatePlayerClassifyLevel() {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    // -1 marks a value not yet taken from the preferences, so a value already set is not
    // overwritten.
    if (dc->UserIapValue() == -1) dc->SetUserIapValue(engine::PlayerPrefs::GetFloat("user_iap_value", 0));
    float v = dc->UserIapValue();
    int keys = v == 0 ? dc->GetTotalKeyGranted() : 0;
    dc->SetPayingType(PayingTypeFor(v, keys));
}

void PlayerClassifyController::SaveGameResult(bool gameResult, bool isUseItem) {
    if (gameResult) ++winCount;
    else ++loseCount;
    if (auto* dc = DataController::Instance.get()) dc->gameData.SaveGameResult(gameResult, isUseItem);
}

int PlayerClassifyController::GetPlayerTier() {
    auto* dc = DataController::Instance.get();
    if (!dc || dc->currentChapter < 2) return 0;
    return dc->gameData.PlayerTier();
}

}  // namespace jambry
