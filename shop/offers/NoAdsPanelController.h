#pragma once
// The no-interstitial offer: buy remove-ads for good, or watch one rewarded video that pauses
// interstitials under the "no_interstitial" slot's rules. Opened from its menu button.
#include "shop/offers/OfferPopup.h"

#include "engine/Object.h"

#include <string>

namespace engine {
class Button;
}

namespace jambry {

class NoAdsPanelController : public OfferPopup {
public:
    static constexpr const char* kVideoKey = "noads_video";
    static constexpr const char* kPanelKey = "noads_panel_timestamp";

    std::string adsName = "no_interstitial";
    engine::Ref<engine::Button> videoAdsBtn;

    void Start() override;
    void OnClickVideoAds();
    void OnEarnReward();
    // The grant handler on the popup's store button; the popup stays open.
    void OnClickBuyNoInterstitialAds();
    void OnClickClose();
    void OnHide() override;
    static bool CanDisplayNoAdsPanel();
    static engine::Template Template();

private:
    void Close();
};

}  // namespace jambry
