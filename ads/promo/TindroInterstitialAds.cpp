/*
 * Runs a full-screen picture promotion from creation to close. Spawn builds the popup from a
 * template and passes the element and close callback to Init, which must come before Start because
 * Start loads the picture from adsData. Start stops game time and OnClickClose sets it running
 * again.
 */
#include "ads/promo/TindroInterstitialAds.h"

#include "sdk/AdsUi.h"
#include "engine/ui/UiBuild.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace jambry {

TindroInterstitialAds* TindroInterstitialAds::Spawn(const engine::Template& t, const AdsElement& element,
                                                    std::function<void()> onClose) {
    // A null return means no view came up, and onClose is then not called.
    engine::GameObject* obj = t ? engine::Instantiate(t) : nullptr;
    auto* view = obj ? obj->GetComponent<TindroInterstitialAds>() : nullptr;
    if (view) view->Init(element, std::move(onClose));
    return view;
}

void TindroInterstitialAds::Init(const AdsElement& element, std::function<void()> onClose) {
    adsData = element;
    onCloseAds = std::move(onClose);
}

void TindroInterstitialAds::Start() {
    engine::Time::SetTimeScale(0);
    // No done callback is passed: if loading fails, the placeholder stays and Close still works.
    LoadPicture(adsData, adsImage);
}

void TindroInterstitialAds::OnClickClose() {
    auto close = std::move(onCloseAds);
    // Runs while the popup still exists and the time scale is still 0; the scale goes back to 1
    // last.
    if (close) close();
    engine::Destroy(gameObject());
    engine::Time::SetTimeScale(1);
}

engine::Template TindroInterstitialAds::Template(bool landscape) {
    return [landscape](engine::GameObject* parent) {
        engine::GameObject* root = AdsUi::PopupRoot(parent, landscape ? "TindroInterstitialLandscape" : "TindroInterstitialPortrait");
        auto* view = root->AddComponent<TindroInterstitialAds>();
        engine::Ref<TindroInterstitialAds> self(view);
        // Landscape is 16:9 (1040 x 585), portrait 3:5; preserveAspect fits other shapes without
        // stretching them.
        auto* picture = engine::UiBuild::AddImage(root, "Picture", "promo_placeholder", {0, 40},
                                        landscape ? engine::Vec2{1040, 585} : engine::Vec2{900, 1500});
        picture->preserveAspect = true;
        picture->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickAds();
        });
        view->adsImage = picture;
        engine::UiBuild::AddButton(root, "CloseBtn", "ads_btn_close", {440, 860}, {120, 120}, "X", 56)->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickClose();
        });
        return root;
    };
}

}  // namespace jambry
