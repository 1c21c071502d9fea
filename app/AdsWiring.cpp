#include "app/AdsWiring.h"

#include "ads/AdsController.h"
#include "ads/mediation/MaxAdsController.h"
#include "ads/promo/TindroAdsController.h"
#include "ads/slots/NoAdsReadyPanel.h"
#include "ads/slots/NoInternetPanel.h"
#include "core/PlayerClassifyController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"

namespace jambry {

void AdsWiring::AddToStartScene() {
    auto* ads = engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
    if (!ads->noInternetPanel) ads->noInternetPanel = NoInternetPanel::Template();
    engine::GameObject::Create("MaxAdsController")->AddComponent<MaxAdsController>();
    auto* promo = engine::GameObject::Create("TindroAdsController");
    engine::DontDestroyOnLoad(promo);
    promo->AddComponent<TindroAdsController>();
    if (auto* ui = UIController::Instance(); ui && !ui->NoInternetInGamePlay)
        ui->NoInternetInGamePlay = NoAdsReadyPanel::Template();
}

void AdsWiring::Link() {
    PlayerClassifyController::initAds = [] {
        if (auto* a = AdsController::Instance()) a->InitAds();
    };
    PopupLinks::isRewardVideoAdsReady = [] {
        auto* a = AdsController::Instance();
        return a && a->IsRewardVideoAdsReady();
    };
    PopupLinks::showVideoReward = [](std::function<void()> reward, std::function<void()> closed,
                                     const std::string& place, engine::GameObject* parent, bool isMainMenu) {
        if (auto* a = AdsController::Instance())
            a->ShowVideoReward(std::move(reward), std::move(closed), place, parent, isMainMenu);
    };
    PopupLinks::onWatchAdsCompleted = [](const std::string& adsName) {
        if (auto* a = AdsController::Instance()) a->OnWatchAdsCompleted(adsName);
    };
}

}  // namespace jambry
