/*
 * Polls each frame until the chosen ad is ready, then shows it once. Start creates the object and
 * sets its kind; Update takes the promotion path or the mediation path by that kind and logs when
 * the closing callback runs.
 */
#include "app/AdDemo.h"

#include "ads/AdsController.h"
#include "ads/mediation/MaxAdsController.h"
#include "ads/promo/TindroAdsController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <memory>

namespace jambry {

void AdDemo::Start(const std::string& kind) {
    auto* obj = engine::GameObject::Create("AdDemo");
    engine::DontDestroyOnLoad(obj);
    obj->AddComponent<AdDemo>()->kind = kind;
}

void AdDemo::Update() {
    if (kind == "promo") {
        auto* promo = TindroAdsController::Instance();
        if (shown_ || !promo || !promo->IsInterstitialAdsReady()) return;
        // Set before the show call, so later frames return early and cannot ask for a second ad.
        shown_ = true;
        engine::Log::Info("Ad demo: showing a cross-promotion picture");
        promo->ShowInterstitial([] { engine::Log::Info("Ad demo: the promotion closed; the flow goes on"); });
        return;
    }
    auto* ads = AdsController::Instance();
    auto* wrapper = MaxAdsController::Instance();
    if (shown_ || !ads || !wrapper) return;
    const bool rewarded = kind == "rewarded";
    if (!(rewarded ? wrapper->IsVideoRewardAdsReady() : wrapper->IsInterstitialAdsReady())) return;
    shown_ = true;
    engine::Log::Info("Ad demo: showing the {} ad", kind);
    if (!rewarded) {
        ads->ShowInterstitial([] { engine::Log::Info("Ad demo: the interstitial closed; the flow goes on"); }, "demo");
        return;
    }
    // Both callbacks share this flag on the heap because they may run after Update has returned;
    // the closing one reads it to log whether the reward callback ran before it.
    auto earned = std::make_shared<bool>(false);
    ads->ShowVideoReward([earned] { *earned = true; },
                         [earned] {
                             engine::Log::Info("Ad demo: the rewarded video closed ({}); the flow goes on",
                                               *earned ? "reward earned" : "no reward");
                         },
                         "demo", nullptr, false);
}

}  // namespace jambry
