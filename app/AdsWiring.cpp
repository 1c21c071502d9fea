/*
 * Creates the ad controllers of the start scene and fills the function links through which quests,
 * popups, player classification and levels reach them. Each link looks up AdsController when it is
 * called and holds no pointer, so Link does not need the controller to exist yet. With no
 * controller, the yes-or-no links answer false.
 */
#include "app/AdsWiring.h"

#include "ads/AdsController.h"
#include "ads/mediation/MaxAdsController.h"
#include "ads/promo/TindroAdsController.h"
#include "ads/slots/NoAdsReadyPanel.h"
#include "core/PlayerClassifyController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "kitchen/LevelSeams.h"
#include "rewards/quests/QuestController.h"

namespace jambry {

void AdsWiring::AddToStartScene() {
    engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
    engine::GameObject::Create("MaxAdsController")->AddComponent<MaxAdsController>();
    auto* promo = engine::GameObject::Create("TindroAdsController");
    engine::DontDestroyOnLoad(promo);
    promo->AddComponent<TindroAdsController>();
    // A warning panel that is already set is kept, and without a UIController the step is skipped.
    if (auto* ui = UIController::Instance(); ui && !ui->NoInternetInGamePlay)
        ui->NoInternetInGamePlay = NoAdsReadyPanel::Template();
}

void AdsWiring::Link() {
    QuestController::resetAdsCount = [](const std::string& slot) {
        if (auto* a = AdsController::Instance()) a->ResetAdsCount(slot);
    };
    PlayerClassifyController::initAds = [] {
        if (auto* a = AdsController::Instance()) a->InitAds();
    };
    // The null test comes first in the returned expression, so a missing controller reads as "no
    // video ready" and is not dereferenced.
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

    // The level's panels: the interstitial gate and road, the ad slots, the gate's clock.
    auto& level = LevelSeams::Get();
    level.canShowIntersAds = [](int chapter, int id, int type) {
        auto* a = AdsController::Instance();
        return a && a->CanShowIntersAds(chapter, id, type);
    };
    // With no controller, onClosed runs at once so that a level waiting for the ad to close goes
    // on. An empty onClosed is skipped, since calling an empty std::function throws.
    level.showInterstitial = [](std::function<void()> onClosed, const std::string& place) {
        if (auto* a = AdsController::Instance())
            a->ShowInterstitial(std::move(onClosed), place);
        else if (onClosed)
            onClosed();
    };
    level.canShowAds = [](const std::string& adsName) {
        auto* a = AdsController::Instance();
        return a && a->CanShowAds(adsName);
    };
    level.resetTimeStamp = [] {
        if (auto* a = AdsController::Instance()) a->ResetTimeStamp();
    };
}

}  // namespace jambry
