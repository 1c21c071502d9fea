#include "app/ShopWiring.h"

#include "ads/AdsController.h"
#include "ads/FirebaseTrackings.h"
#include "ads/VarkelController.h"
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "hub/HubLinks.h"
#include "hub/HubProviders.h"
#include "kitchen/LevelSeams.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "shop/ShopLinks.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopController.h"

namespace jambry {

void ShopWiring::Link() {
    ShopLinks::logEvent = [](const std::string& name, const std::string& param, const std::string& value) {
        platform::Services::analytics().LogEvent(name, {{param, value}});
    };
    ShopLinks::setUserProperty = [](const std::string& name, const std::string& value) {
        platform::Services::analytics().SetUserProperty(name, value);
    };
    ShopLinks::logEventShopBuySuccess = [](const std::string& place, const std::string& id) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventShopBuySuccess(place, id);
    };
    ShopLinks::logEventAction = [](const std::string& ac, const std::string& popup, int item) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventAction(ac, popup, item);
    };
    ShopLinks::logEventSpend = [](int value, const std::string& spend, const std::string& action) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventSpend(value, spend, action);
    };
    ShopLinks::logResourceSpend = [](int level, const std::string& currency, const std::string& source, int amount) {
        if (auto* v = VarkelController::Instance()) v->LogResourceSpend(level, currency, source, amount);
    };
    ShopLinks::logStartIAP = [](const std::string& order, const std::string& name) {
        if (auto* v = VarkelController::Instance()) v->LogStartIAP(order, name);
    };
    ShopLinks::logCompleteIAP = [](const std::string& order, const std::string& name) {
        if (auto* v = VarkelController::Instance()) v->LogCompleteIAP(order, name);
    };
    ShopLinks::logFailIAP = [](const std::string& order, const std::string& name, int status) {
        if (auto* v = VarkelController::Instance()) v->LogFailIAP(order, name, status);
    };
    ShopLinks::canShowAds = [](const std::string& adsName) {
        auto* a = AdsController::Instance();
        return a && a->CanShowAds(adsName);
    };
    ShopLinks::adsCooldown = [](const std::string& adsName) {
        auto* a = AdsController::Instance();
        return a ? a->GetAdsSettingByName(adsName).adsCooldown : 1800;
    };
    ShopLinks::interstitialDisplayedCount = [] {
        auto* a = AdsController::Instance();
        return a ? a->interstitialDisplayedCount : 0;
    };
    HubProviders::buildShop = [](const HubSceneParts& parts) { BuildInHub(parts); };
}

void ShopWiring::BuildInHub(const HubSceneParts& parts) {
    engine::GameObject* popups = parts.overlayCanvas ? parts.overlayCanvas : parts.canvas;
    if (!popups) return;
    engine::Ref<ShopController> shop(ShopBuilder::Build(popups));
    HubProviders::openShopPanel = [shop](int tab) {
        if (auto* s = shop.get()) s->OpenShopPanel(tab);
    };
}

}  // namespace jambry
