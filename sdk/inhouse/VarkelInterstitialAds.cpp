/*
 * Shows one picture ad over the whole screen and holds back the close button until a countdown
 * ends. Template builds the object tree, Spawn makes a view from it and passes data and callback
 * through Init, and Start loads the picture and runs DelayEnableBtn. OnClickClose ends the view's
 * life and hands control back to the caller through onClose.
 */
#include "sdk/inhouse/VarkelInterstitialAds.h"

#include "sdk/AdsUi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/inhouse/AdInhouseController.h"

#include <cmath>

namespace jambry {

VarkelInterstitialAds* VarkelInterstitialAds::Spawn(const engine::Template& t, const VarkelAdsData& data,
                                                    std::function<void()> close) {
    engine::GameObject* obj = t ? engine::Instantiate(t) : nullptr;
    auto* view = obj ? obj->GetComponent<VarkelInterstitialAds>() : nullptr;
    // Without a template, or with one that lacks this component, the result is null and close is
    // not called, so the caller must handle that case itself.
    if (!view) return nullptr;
    engine::DontDestroyOnLoad(obj);
    // Start reads adsData, so Init has to be done before Start runs.
    view->Init(data, std::move(close));
    return view;
}

void VarkelInterstitialAds::Init(const VarkelAdsData& data, std::function<void()> close) {
    adsData = data;
    onClose = std::move(close);
}

void VarkelInterstitialAds::Start() {
    if (adsData) {
        engine::Ref<engine::Image> image = adsImage;
        LoadPicture(*adsData, image, [image](bool shown) {
            // A picture that fails to load is hidden, while the countdown goes on and still brings
            // up the close button.
            if (!shown && image) image->gameObject()->SetActive(false);
        });
    }
    StartRoutine(DelayEnableBtn());
}

engine::Routine VarkelInterstitialAds::DelayEnableBtn() {
    eslapseTime = 0;
    if (closeBtn) closeBtn->SetActive(false);
    if (countDownCircle) countDownCircle->gameObject()->SetActive(true);
    // With waitTime 5 the text goes 5, 4, 3, 2, 1 and the fill 1, 0.8, 0.6, 0.4, 0.2, one step per
    // real second. A waitTime of zero or less skips the loop, so the division by it is not
    // reached.
    while (eslapseTime < waitTime) {
        if (countDownText) countDownText->text = std::to_string(static_cast<int>(std::floor(waitTime - eslapseTime)));
        if (countDownCircle) countDownCircle->SetFillAmount(1 - eslapseTime / waitTime);
        co_await engine::WaitForSecondsRealtime(1.0f);
        eslapseTime += 1;
    }
    if (countDownCircle) countDownCircle->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->SetActive(true);
}

void VarkelInterstitialAds::OnClickClose() {
    if (auto* c = AdInhouseController::Instance(); c && adsData) c->OnCLoseAd(*adsData);
    // Moved into a local so that the callback outlives the view destroyed on the next line.
    auto close = std::move(onClose);
    engine::Destroy(gameObject());
    try {
        if (close) close();
    } catch (...) {
    }
}

engine::Template VarkelInterstitialAds::Template(bool landscape) {
    return [landscape](engine::GameObject* parent) {
        engine::GameObject* root = AdsUi::PopupRoot(parent, landscape ? "VarkelInterstitialLandscape" : "VarkelInterstitialPortrait");
        auto* view = root->AddComponent<VarkelInterstitialAds>();
        engine::Ref<VarkelInterstitialAds> self(view);
        auto* picture = AdsUi::AddImage(root, "Picture", "promo_placeholder", {0, 40},
                                        landscape ? engine::Vec2{1040, 585} : engine::Vec2{900, 1500});
        picture->preserveAspect = true;
        picture->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickAds();
        });
        view->adsImage = picture;
        auto* circle = AdsUi::AddImage(root, "CountDownCircle", "promo_countdown", {420, 860}, {130, 130});
        circle->type = engine::ImageType::Filled;
        // The circle sits at the same position as the close button and must not take its taps.
        circle->raycastTarget = false;
        view->countDownCircle = circle;
        view->countDownText = AdsUi::AddText(circle->gameObject(), "CountDown", "5", {0, 0}, {120, 120}, 56);
        auto* close = AdsUi::AddButton(root, "CloseBtn", "btn_close", {420, 860}, {120, 120}, "X", 56);
        close->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickClose();
        });
        view->closeBtn = close->gameObject();
        // Hidden from the start; DelayEnableBtn turns it on.
        close->gameObject()->SetActive(false);
        return root;
    };
}

}  // namespace jambry
