#pragma once
// A full-screen promotion picture: it pauses the game while it is up; a tap on the picture opens the
// promoted app, Close ends it.
#include "ads/promo/TindroAdsView.h"
#include "engine/GameObject.h"

#include <functional>

namespace jambry {

class TindroInterstitialAds : public TindroAdsView {
public:
    engine::Ref<engine::Image> adsImage;
    std::function<void()> onCloseAds;

    static TindroInterstitialAds* Spawn(const engine::Template& t, const AdsElement& element,
                                        std::function<void()> onClose);
    void Init(const AdsElement& element, std::function<void()> onClose);
    void Start() override;
    void OnClickClose();

    static engine::Template Template(bool landscape);
};

}  // namespace jambry
