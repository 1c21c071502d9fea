#pragma once
// The ads service's client: the house-ad settings, one campaign per slot, show and click reports,
// and which source should serve a full-screen slot. Token required; without a client nothing is
// sent and no callback runs. Main thread.
#include "sdk/VarkelClientCore.h"
#include "sdk/inhouse/ActionAdsData.h"
#include "sdk/inhouse/AdsConfig.h"
#include "sdk/inhouse/Campaign.h"
#include "sdk/inhouse/VarkelAdsType.h"

#include <functional>
#include <optional>
#include <string>

namespace jambry {

class VarkelAds {
public:
    using ErrorCallback = VarkelClientCore::ErrorCallback;

    // The decoded settings; the defaults (60, true) on a failed request, and once more after a
    // callback that throws.
    static void GetConfig(std::function<void(const AdsConfig&)> callBack);
    // The campaign (none when the reply decodes to nothing); failures to errorCallback.
    static void LoadAds(int type, std::function<void(const std::optional<Campaign>&)> onComplete, ErrorCallback errorCallback);
    static void ActionAds(ActionAdsData::AdsActionType act, int type, const std::string& campId,
                          std::function<void()> onComplete = {}, ErrorCallback errorCallback = {});
    // The reply's decimal number; anything else and a failed request give OutHouse.
    static void GetAdSource(int type, std::function<void(AdSourceType)> onComplete);

    static std::string GetConfigUrl();
    static std::string LoadAdsUrl();
    static std::string ActionAdUrl();
    static std::string GetAdSourceUrl();
};

}  // namespace jambry
