#include "app/OfferWiring.h"

#include "ads/APIController.h"
#include "ads/FirebaseTrackings.h"
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "shop/energy/EnergyPanelController.h"
#include "shop/offers/OfferLinks.h"
#include "shop/piggy/PiggyBankBtnController.h"
#include "shop/seasonal/SeasonalPackController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shop/packs/IAPPackHelper.h"

namespace jambry {

void OfferWiring::Link(platform::IStore& store) {
    EnergyPanelController::Link();
    OfferLinks::buyProduct = [&store](const std::string& productId, std::function<void()> onPaid,
                                      std::function<void()> onFailed) {
        if (auto* data = DataController::Instance.get()) data->idIAP = productId;
        store.Purchase(
            productId,
            [&store, onPaid](const platform::StoreTransaction& t) {
                if (onPaid) onPaid();
                auto* data = DataController::Instance.get();
                if (!data) return;
                IAPPackHelper::RecordPurchase(t.productId, IAPPackHelper::GetPackPrice(t.productId), *data);
                // Owed to the store until the grant and its bookkeeping are in the save.
                if (data->SaveData()) store.ConfirmDelivered(t.receiptId);
            },
            [onFailed](const std::string& id, platform::PurchaseFailureReason reason) {
                engine::Log::Info("Purchase of {} failed: {} ({})", id, platform::PurchaseFailureReasonName(reason),
                                  static_cast<int>(reason));
                if (onFailed) onFailed();
            });
    };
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

void OfferWiring::Unlink() {
    OfferLinks::Clear();
    HubProviders::canShowFullPiggyPanel = {};
    HubProviders::showFullPiggyPanel = {};
    HubProviders::canDisplaySeasonalPack = {};
    HubProviders::openSeasonalPack = {};
    PopupLinks::spawnEnergyPanel = {};
}

void OfferWiring::AddToHub(engine::Scene& scene) {
    // The hub's components wake after the scene is built: the hub is found through the scene.
    engine::GameObject* canvas = scene.Find("Canvas");
    auto* menu = canvas ? canvas->GetComponent<MainMenuController>() : nullptr;
    if (!menu) {
        engine::Log::Warning("Offers: no hub to put their buttons in");
        return;
    }
    // Under the hub's popups: the container goes in just before the camera canvas.
    auto* buttons = engine::GameObject::Create("OfferButtons", canvas);
    if (auto* camera = menu->cameraCanvas.get()) buttons->SetSiblingIndex(camera->GetSiblingIndex());
    PiggyBankBtnController::Build(buttons, {-440, 620});
    // The seasonal icons in a column below the piggy bank; only the families on offer show.
    auto* seasonal = engine::GameObject::Create("SeasonalIcons", buttons);
    engine::RectTransform::Place(seasonal, {0.5f, 0.5f}, {0.5f, 0.5f}, {-440, 380}, {160, 520}, {0.5f, 1});
    auto* column = seasonal->AddComponent<engine::VerticalLayoutGroup>();
    column->spacing = 40;
    column->childAlignment = engine::TextAnchor::UpperCenter;
    SeasonalPackController::BuildAll(engine::GameObject::Create("SeasonalOffers", canvas), seasonal);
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
