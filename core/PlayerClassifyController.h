#pragma once
// The player class (0 to 4: ad rules and sale packs) and paying-type label, the feature switch
// records, and the entry points of the difficulty tier. A later duplicate destroys its own object.
#include "core/AdsFullCondition.h"
#include "core/AdsSettings.h"
#include "core/CheckInternetConfigData.h"
#include "core/CustomerPanelConfig.h"
#include "core/EventData.h"
#include "core/GachaPanelConfig.h"
#include "core/NewUpdateData.h"
#include "core/PlayerClassifyData.h"
#include "core/TrialConfig.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Object.h"

#include <functional>
#include <string>

namespace jambry {

class PlayerClassifyController : public engine::Component {
public:
    inline static engine::Ref<PlayerClassifyController> Instance;
    // Starts the advertising policy at the end of LoadData (set by the ads subsystem).
    inline static engine::Link<void()> initAds{"PlayerClassifyController::initAds", "core"};

    int winCount = 0;
    int loseCount = 0;
    PlayerClassifyData playerClassifyData;
    NewUpdateData newUpdateData;
    EventData eventData;
    TrialConfig trialConfig;
    CheckInternetConfigData checkInternetConfigData;
    GachaPanelConfig gachaPanelConfig;
    CustomerPanelConfig customerPanelConfig;

    void Awake() override;

    void LoadData();
    int GetPlayerClassifyLevel() const;
    // The entries of the current class; empty records when the rules have none for it.
    AdsSettings GetAdsSettings() const;
    AdsFullCondition GetAdsFullCondition() const;
    void UpdatePlayerClassifyLevel();
    // The paying-type label for a purchase value and a key count.
    std::string PayingTypeFor(float iapValue, int keys) const;
    void SaveGameResult(bool gameResult, bool isUseItem);
    // 0 while the current chapter is below 2, else the tier held in the player record.
    static int GetPlayerTier();
};

}  // namespace jambry
