#pragma once
// Calls from the shop and its offers into the layers above them: the analytics facades, the
// service SDK's purchase log, the ad policy and the no-ads badges. The app sets each link; a link
// that is not set logs once and does nothing (the ad questions answer "no"), so the shop runs on
// its own in its tests.
#include "engine/GameObject.h"
#include "engine/Link.h"

#include <functional>
#include <string>

namespace jambry {

class ShopLinks {
public:
    // ---- Analytics ----
    // One analytics event with one text parameter, straight to the analytics service.
    inline static engine::Link<void(const std::string& name, const std::string& param, const std::string& value)>
        logEvent{"ShopLinks::logEvent", "shop"};
    inline static engine::Link<void(const std::string& name, const std::string& value)> setUserProperty{"ShopLinks::setUserProperty", "shop"};
    inline static engine::Link<void(const std::string& place, const std::string& productId)> logEventShopBuySuccess{"ShopLinks::logEventShopBuySuccess", "shop"};
    inline static engine::Link<void(const std::string& acName, const std::string& popupName, int item)> logEventAction{"ShopLinks::logEventAction", "shop"};
    inline static engine::Link<void(int value, const std::string& spend, const std::string& actionName)> logEventSpend{"ShopLinks::logEventSpend", "shop"};
    inline static engine::Link<void(int targetLevel, const std::string& currency, const std::string& source, int amount)>
        logResourceSpend{"ShopLinks::logResourceSpend", "shop"};
    // ---- The SDK's purchase log "iap_progress" ----
    inline static engine::Link<void(const std::string& orderId, const std::string& productName)> logStartIAP{"ShopLinks::logStartIAP", "shop"};
    inline static engine::Link<void(const std::string& orderId, const std::string& productName)> logCompleteIAP{"ShopLinks::logCompleteIAP", "shop"};
    inline static engine::Link<void(const std::string& orderId, const std::string& productName, int status)>
        logFailIAP{"ShopLinks::logFailIAP", "shop"};
    // ---- Ad policy ----
    inline static engine::Link<bool(const std::string& adsName)> canShowAds{"ShopLinks::canShowAds", "shop"};
    // The cool-down in seconds of an ad slot.
    inline static engine::Link<int(const std::string& adsName)> adsCooldown{"ShopLinks::adsCooldown", "shop"};
    inline static engine::Link<int()> interstitialDisplayedCount{"ShopLinks::interstitialDisplayedCount", "shop"};
    // ---- Hub and reward popups ----
    // The free-ruby video popup for this many rubies (registered on the popup stack by its owner).
    inline static engine::Link<void(int rubyAmount)> showFreeCoinPanel{"ShopLinks::showFreeCoinPanel", "shop"};
    inline static engine::Link<void(const std::string& text)> showItemMessage{"ShopLinks::showItemMessage", "shop", "MainMenu"};
    // ---- No-ads badges ----
    // Puts a no-ads badge under host (the store button's picture).
    inline static engine::Link<void(engine::GameObject* host)> addRemoveAdsIcon{"ShopLinks::addRemoveAdsIcon", "shop"};

    // Logs once per name that a link is absent.
    static void Absent(const char* name);
    static bool CanShowAds(const std::string& adsName) {
        if (canShowAds) return canShowAds(adsName);
        Absent("ad policy");
        return false;
    }

    static void Clear();
};

}  // namespace jambry
