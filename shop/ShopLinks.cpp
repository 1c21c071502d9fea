/*
 * Empties the shop's links and logs missing ones by name.
 */
#include "shop/ShopLinks.h"

#include "engine/Log.h"

#include <set>
#include <string>

namespace jambry {

void ShopLinks::Absent(const char* name) {
    static std::set<std::string> logged;
    // insert reports true only for a new name, which gives one log line per name in a run; Clear
    // does not reset this set.
    if (logged.insert(name).second) engine::Log::Info("Shop: no {} link yet; skipped", name);
}

void ShopLinks::Clear() {
    logEvent = {};
    setUserProperty = {};
    logEventShopBuySuccess = {};
    logEventAction = {};
    logEventSpend = {};
    logResourceSpend = {};
    logStartIAP = {};
    logCompleteIAP = {};
    logFailIAP = {};
    canShowAds = {};
    adsCooldown = {};
    interstitialDisplayedCount = {};
    showFreeCoinPanel = {};
    showItemMessage = {};
    addRemoveAdsIcon = {};
}

}  // namespace jambry
