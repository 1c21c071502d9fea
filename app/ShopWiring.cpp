/*
 * Connects the shop to analytics, ads and the hub through replaceable callbacks. Link sets the
 * callbacks that last for the run, and one of them, buildShop, leads to BuildInHub with the parts
 * of a hub scene. BuildInHub creates the shop and its offers there and points the hub's opening
 * callbacks at these new objects. The callbacks look up controllers or test a Ref when they run,
 * so a missing target means a dropped event or a default answer.
 */
#include "app/ShopWiring.h"

#include "ads/AdsController.h"
#include "ads/FirebaseTrackings.h"
#include "ads/VarkelController.h"
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/scenes/HubButtonSlots.h"
#include "hub/HubLinks.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "core/dialogs/ItemMessagePanel.h"
#include "kitchen/LevelSeams.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "shop/ShopLinks.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/GamePlayBuyRuby.h"
#include "shop/panel/ShopController.h"
#include "engine/Preferences.h"

#include <fmt/format.h>
#include "engine/ui/RectTransform.h"
#include "shop/offers/NoAdsBtnController.h"
#include "shop/offers/PacksLogicController.h"
#include "shop/offers/RemoveAdsPackController.h"
#include "shop/offers/StarterPackController.h"
#include "shop/packs/IAPStore.h"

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
    // Without an ads controller the answer is false, so no ad is offered.
    ShopLinks::canShowAds = [](const std::string& adsName) {
        auto* a = AdsController::Instance();
        return a && a->CanShowAds(adsName);
    };
    ShopLinks::adsCooldown = [](const std::string& adsName) {
        auto* a = AdsController::Instance();
        // With no ads controller to ask, the cooldown falls back to 1800.
        return a ? a->GetAdsSettingByName(adsName).adsCooldown : 1800;
    };
    ShopLinks::interstitialDisplayedCount = [] {
        auto* a = AdsController::Instance();
        return a ? a->interstitialDisplayedCount : 0;
    };
    HubProviders::buildShop = [](const HubSceneParts& parts) { BuildInHub(parts); };
    LevelSeams::Get().buyRubyPanel = GamePlayBuyRuby::Template();
    // What a purchase granted by the run-wide handler (its popup gone) marks as bought.
    IAPStore::onUnclaimedGranted = [](const std::string& productId) {
        // Marks of the player's save: the save that holds the grant holds them too.
        auto mark = [](const std::string& key) {
            // Without a DataController the flag goes to PlayerPrefs under the same key, so the
            // purchase still leaves a mark.
            if (auto* data = DataController::Instance.get()) data->SetMark(key, 1);
            else engine::PlayerPrefs::SetInt(key, 1);
        };
        // Both starter packs share one bought key, so buying either one marks the starter offer as
        // bought.
        if (productId == StarterPackController::kPack80 || productId == StarterPackController::kPack90)
            mark(StarterPackController::kBoughtKey);
        // A sale pack's bought flag drops its chain's discounted windows.
        if (productId.rfind(fmt::format("{}salepack", ShopBuilder::kProductPrefix), 0) == 0) mark(productId);
    };
}

void ShopWiring::BuildInHub(const HubSceneParts& parts) {
    // Popups go on the overlay canvas, or on the main canvas when there is no overlay. With
    // neither, nothing is built and the hub callbacks keep their earlier values.
    engine::GameObject* popups = parts.overlayCanvas ? parts.overlayCanvas : parts.canvas;
    if (!popups) return;
    engine::Ref<ShopController> shop(ShopBuilder::Build(popups));
    // Replaces the callback of any earlier hub scene. The Ref lets it outlive this scene's shop
    // and then do nothing.
    HubProviders::openShopPanel = [shop](int tab) {
        if (auto* s = shop.get()) s->OpenShopPanel(tab);
    };
    // A locked booster's unlock rule, in the hub's message popup over the shop.
    if (auto* message = popups->GetComponentInChildren<ItemMessagePanel>(true)) {
        engine::Ref<ItemMessagePanel> m(message);
        ShopLinks::showItemMessage = [m](const std::string& text) {
            auto* p = m.get();
            if (!p) return;
            // Later siblings draw over earlier ones, so the popup moves to the last place, index 4
            // of 5 children. This happens at each showing because objects may have been added
            // after it since.
            if (auto* parent = p->gameObject()->parent()) p->gameObject()->SetSiblingIndex(parent->childCount() - 1);
            p->Show(text);
        };
    }

    // The starter pack's icon under the popups, the remove-ads pack and the post-level decision.
    engine::GameObject* camera = parts.cameraCanvas ? parts.cameraCanvas : popups;
    auto* icons = engine::GameObject::Create("ShopOffers", parts.canvas ? parts.canvas : popups);
    engine::RectTransform::Stretch(icons);
    // Taking the camera canvas's own index puts the icons just before it: if that canvas is at 2,
    // the icons take 2 and it moves to 3. Indexes compare only among children of one parent, hence
    // the test.
    if (camera && camera->parent() == icons->parent()) icons->SetSiblingIndex(camera->GetSiblingIndex());
    engine::Ref<StarterPackController> starter(StarterPackController::Build(icons, HubButtonSlots::kStarterPack, camera));
    engine::Ref<RemoveAdsPackController> removeAds(RemoveAdsPackController::Build(icons, camera));
    engine::Ref<PacksLogicController> logic(PacksLogicController::Build(icons, HubButtonSlots::kSalePack, camera));
    // The shop button is optional: without a menu in the parts it is set to null.
    if (auto* l = logic.get()) l->shopBtn = parts.menu ? parts.menu->shopIcon.get() : nullptr;
    NoAdsBtnController::Build(icons, HubButtonSlots::kNoAds, popups);
    HubProviders::openStarterPack = [starter] {
        if (auto* s = starter.get()) s->OpenPackPanel();
    };
    // The Ref itself is the answer: true while the pack's controller exists, false if it was not
    // built or has been destroyed.
    HubProviders::hasRemoveAdsPack = [removeAds] { return static_cast<bool>(removeAds); };
    HubProviders::openRemoveAdsPack = [removeAds] {
        if (auto* r = removeAds.get()) r->OpenPackPanel();
    };
    HubProviders::canOpenPackPanel = [logic] {
        auto* l = logic.get();
        // A missing controller counts as a pack panel that cannot open.
        return l && l->CanOpenPackPanel();
    };
    HubProviders::checkAndOpenPackPanel = [logic] {
        if (auto* l = logic.get()) l->CheckAndOpenPackPanel();
    };
}

}  // namespace jambry
