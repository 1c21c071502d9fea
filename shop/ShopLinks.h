#pragma once
// Calls from the shop and its offers into the layers above them: the analytics facades, the
// service SDK's purchase log, the ad policy and the no-ads badges. The app sets each link; a link
// that is not set logs once and does nothing (the ad questions answer "no"), so the shop runs on
// its own in its tests.
#include "engine/GameObject.h"

#include <functional>
#include <string>

namespace jambry {

class ShopLinks {
public:
    // ---- Analytics ----
    // One analytics event with one text parameter, straight to the analytics service.
    inline static std::function<void(const std::string& name, const std::string& param, const std::string& value)>
        logEvent;
    inline static std::function<void(const std::string& name, const std::string& value)> setUserProperty;
    inline static std::function<void(const std::string& place, const std::string& productId)> logEventShopBuySuccess;
    inline static std::function<void(const std::string& acName, const std::string& popupName, int item)> logEventAction;
    inline static std::function<void(int value, const std::string& spend, const std::string& actionName)> logEventSpend;
    inline static std::function<void(int targetLevel, const std::string& currency, const std::string& source, int amount)>
        logResourceSpend;
    // ---- The SDK's purchase log "iap_progress" ----
    inline static std::function<void(const std::string& orderId, const std::string& productName)> logStartIAP;
    inline static std::function<void(const std::string& orderId, const std::string& productName)> logCompleteIAP;
    inline static std::function<void(const std::string& orderId, const std::string& productName, int status)>
        logFailIAP;
    // ---- Ad policy ----
    inline static std::function<bool(const std::string& adsName)> canShowAds;
    // The cool-down in seconds of an ad slot.
    inline static std::function<int(const std::string& adsName)> adsCooldown;
    inline static std::function<int()> interstitialDisplayedCount;
    // ---- Hub and reward popups ----
    // The free-ruby video popup for this many rubies (registered on the popup stack by its owner).
    inline static std::function<void(int rubyAmount)> showFreeCoinPanel;
    inline static std::function<void(const std::string& text)> showItemMessage;
    // ---- No-ads badges ----
    // Puts a no-ads badge under host (the store button's picture).
    inline static std::function<void(engine::GameObject* host)> addRemoveAdsIcon;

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
