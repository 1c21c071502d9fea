/*
 * Joins the offers to the hub, the store and the analytics facades. Link sets the slots that need
 * no hub scene; their lambdas ask for the menu or facade at call time and do nothing, or return
 * null, if it is missing. AddToHub creates the offer controllers and their icons in a built hub,
 * and only then sets the HubProviders entries that ask those controllers. Unlink empties the slots
 * of both steps.
 */
#include "app/OfferWiring.h"

#include "ads/APIController.h"
#include "ads/FirebaseTrackings.h"
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/scenes/HubButtonSlots.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "shop/energy/EnergyPanelController.h"
#include "shop/ShopLinks.h"
#include "shop/badges/RemoveAdsIconController.h"
#include "shop/offers/OfferLinks.h"
#include "shop/piggy/PiggyBankBtnController.h"
#include "shop/seasonal/SeasonalPackController.h"
#include "shop/skins/CustomerConfigController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shop/packs/IAPPackHelper.h"

namespace jambry {

// Can run before any hub exists, because the lambdas below capture nothing and find their target
// when called.
void OfferWiring::Link() {
    EnergyPanelController::Link();
    // A piggy or seasonal purchase that no popup waits for any more is still that offer's grant.
    IAPPackHelper::ownContents = &OfferLinks::GrantOwnContents;
    ShopLinks::addRemoveAdsIcon = [](engine::GameObject* host) {
        if (auto* r = RemoveAdsIconController::Instance.get()) r->SpawnIcon(host);
    };
    // Null means there is no hub menu at the moment, or that its camera canvas is gone; callers
    // have to handle both.
    OfferLinks::cameraCanvas = []() -> engine::GameObject* {
        auto* m = MainMenuController::Instance();
        return m ? m->cameraCanvas.get() : nullptr;
    };
    OfferLinks::displayMenuPanel = [] {
        if (auto* m = MainMenuController::Instance()) m->DisplayMenuPanel();
    };
    OfferLinks::increaseItem = [](engine::Vec3 from) {
        if (auto* m = MainMenuController::Instance()) m->IncreaseItem(from);
    };
    OfferLinks::openShopPanel = [](int tab) { HubProviders::OpenShop(tab); };
    // Analytics are optional: with no facade object the event is dropped and the purchase or
    // reward flow goes on.
    OfferLinks::logEventPiggy = [](int ruby) {
        if (auto* f = FirebaseTrackings::Instance()) f->LogEventPiggy(ruby);
    };
    OfferLinks::logEventEarnRuby = [](int amount, const std::string& source) {
        if (auto* a = APIController::Instance()) a->LogEventEarnRuby(amount, source);
    };
    OfferLinks::logEventYearBuySuccess = [](const std::string& name) {
        if (auto* a = APIController::Instance()) a->LogEventYearBuySuccess(name);
    };
}

// Undoes AddToHub as well as Link: the piggy, seasonal and customer entries of HubProviders are
// set in AddToHub. A new hook in either method needs its reset here, or it would go on being
// called after the offers are unlinked.
void OfferWiring::Unlink() {
    OfferLinks::Clear();
    IAPPackHelper::ownContents = {};
    ShopLinks::addRemoveAdsIcon = {};
    HubProviders::canShowFullPiggyPanel = {};
    HubProviders::showFullPiggyPanel = {};
    HubProviders::canDisplaySeasonalPack = {};
    HubProviders::openSeasonalPack = {};
    HubProviders::checkCanShowCustomer = {};
    HubProviders::customerTutorial = {};
    PopupLinks::spawnEnergyPanel = {};
}

// Needs a built hub with its main menu, and returns without adding anything if there is none. The
// camera canvas is optional: without it the piggy bank and seasonal icons are still made, but the
// customer shop button is left out.
void OfferWiring::AddToHub(engine::Scene& scene) {
    auto* menu = MainMenuController::InScene(scene, "the offers' buttons");
    if (!menu) return;
    engine::GameObject* canvas = menu->gameObject();
    engine::GameObject::Create("RemoveAdsIconController", canvas)->AddComponent<RemoveAdsIconController>();
    // Under the hub's popups: the container goes in just before the camera canvas.
    auto* buttons = engine::GameObject::Create("OfferButtons", canvas);
    // Taking over the camera canvas' sibling index moves the container from the end of the list to
    // just before that canvas. Without a camera canvas it stays last.
    if (auto* camera = menu->cameraCanvas.get()) buttons->SetSiblingIndex(camera->GetSiblingIndex());
    PiggyBankBtnController::Build(buttons, HubButtonSlots::kPiggyBank);
    // The seasonal icons in a column below the piggy bank; only the families on offer show.
    auto* seasonal = engine::GameObject::Create("SeasonalIcons", buttons);
    engine::RectTransform::Place(seasonal, {0.5f, 0.5f}, {0.5f, 0.5f}, {-440, 40}, {160, 560}, {0.5f, 1});
    auto* column = seasonal->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 40;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    // Two parents are involved: the controllers' object hangs on the canvas, while the column made
    // above is passed along for the icons.
    SeasonalPackController::BuildAll(engine::GameObject::Create("SeasonalOffers", canvas), seasonal);
    // The customer-skin shop's menu button sits in the camera canvas' button row, as its pointer
    // overlay expects ("CanvasCamera/btnsContainer/CustomerPanelBtn").
    if (auto* camera = menu->cameraCanvas.get()) {
        engine::GameObject* row = camera->Find("btnsContainer");
        // The gacha and the free-ruby button look for a row of this name too. Whichever comes
        // first creates it and the others reuse it, so the name has to stay the same everywhere.
        if (!row) {
            row = engine::GameObject::Create("btnsContainer", camera);
            engine::RectTransform::Stretch(row);
            // A new row would be last in the camera canvas and so be drawn over its other
            // children; as first sibling it lies beneath them.
            row->SetAsFirstSibling();
        }
        CustomerConfigController::Build(row, camera, HubButtonSlots::kCustomerShop);
    }
    // This and the hooks below read the controller instance at each call, so a missing controller
    // means "no" for the questions and no action for the commands.
    HubProviders::checkCanShowCustomer = [] {
        auto* c = CustomerConfigController::Instance.get();
        return c && c->CheckCanShowCustomer();
    };
    HubProviders::customerTutorial = [] {
        if (auto* c = CustomerConfigController::Instance.get()) c->CheckTut();
    };
    // The icon is looked up by holiday name each time; a holiday without an icon counts as not
    // displayable.
    HubProviders::canDisplaySeasonalPack = [](const std::string& holiday) {
        auto* icon = SeasonalPackController::Find(holiday);
        return icon && icon->CanDisplayPack();
    };
    HubProviders::openSeasonalPack = [](const std::string& holiday) {
        if (auto* icon = SeasonalPackController::Find(holiday)) icon->OpenPackPanel();
    };
    HubProviders::canShowFullPiggyPanel = [] {
        auto* b = PiggyBankBtnController::Instance.get();
        return b && b->CanShowFullPiggyPanel();
    };
    HubProviders::showFullPiggyPanel = [] {
        if (auto* b = PiggyBankBtnController::Instance.get()) b->ShowFullPiggyPanel();
    };
}

}  // namespace jambry
