/*
 * Plays one video ad over the whole screen and grants a reward after a fixed countdown. Spawn
 * builds the view from a template and stores the data and both callbacks through Init; Start
 * begins playback and the countdown side by side. DelayEnableBtn then reveals the buttons and
 * calls the reward callback, and OnClickClose removes the view and calls onClose. The countdown
 * follows waitTime and not the player's progress.
 */
#include "sdk/inhouse/VarkelVideoAds.h"

#include "sdk/AdsUi.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/VideoPlayer.h"
#include "sdk/inhouse/AdInhouseController.h"
#include "sdk/wire/Parameter.h"

namespace jambry {

VarkelVideoAds* VarkelVideoAds::Spawn(const engine::Template& t, const VarkelAdsData& element, std::function<void()> reward,
                                      std::function<void()> close) {
    engine::GameObject* obj = t ? engine::Instantiate(t) : nullptr;
    auto* view = obj ? obj->GetComponent<VarkelVideoAds>() : nullptr;
    // On null neither callback has been stored or called, so the caller must deal with the ad that
    // did not appear.
    if (!view) return nullptr;
    engine::DontDestroyOnLoad(obj);
    view->Init(element, std::move(reward), std::move(close));
    return view;
}

void VarkelVideoAds::Init(const VarkelAdsData& element, std::function<void()> reward, std::function<void()> close) {
    adsData = element;
    onUserEarnedReward = std::move(reward);
    onClose = std::move(close);
}

// The number is formatted by Parameter's conversion from double; the empty name plays no part in
// the result.
std::string VarkelVideoAds::SecondsText(float seconds) { return Parameter("", static_cast<double>(seconds)).value; }

void VarkelVideoAds::Start() {
    // Playback needs an entry, its file and a player. The countdown below starts in any case, so
    // the user can always get to the close button.
    if (adsData && adsData->IsAdsAvaiable() && videoPlayer) {
        videoPlayer->url = adsData->GetAdsPath();
        // The player gets the same length as the countdown, so a change to waitTime has to be made
        // before Start to affect both.
        videoPlayer->length = waitTime;
        videoPlayer->Play();
    }
    StartRoutine(DelayEnableBtn());
}

engine::Routine VarkelVideoAds::DelayEnableBtn() {
    eslapseTime = 0;
    if (closeBtn) closeBtn->SetActive(false);
    // With waitTime 15 the loop makes 15 passes, from fill 1 down to 1 - 14/15, about 0.07. With
    // zero or less it makes none, and the buttons and reward come at once.
    while (eslapseTime < waitTime) {
        if (countDownText) countDownText->text = SecondsText(waitTime - eslapseTime);
        if (countDownCircle) countDownCircle->SetFillAmount(1 - eslapseTime / waitTime);
        co_await engine::WaitForSecondsRealtime(1.0f);
        eslapseTime += 1;
    }
    if (countDownCircle) countDownCircle->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->SetActive(true);
    if (installBtn) installBtn->SetActive(true);
    // The reward comes after the buttons are shown, so a callback that throws cannot leave the
    // user without a way out.
    try {
        if (onUserEarnedReward) onUserEarnedReward();
    } catch (...) {
    }
}

void VarkelVideoAds::OnClickClose() {
    // The callback and the ad data are taken into locals first, because both are used after the
    // view is destroyed.
    auto close = std::move(onClose);
    const auto data = adsData;
    engine::Destroy(gameObject());
    // Here the close event follows the removal, whereas VarkelInterstitialAds raises it before.
    if (auto* c = AdInhouseController::Instance(); c && data) c->OnCLoseAd(*data);
    try {
        if (close) close();
    } catch (...) {
    }
}

engine::Template VarkelVideoAds::Template(bool landscape) {
    return [landscape](engine::GameObject* parent) {
        engine::GameObject* root = AdsUi::PopupRoot(parent, landscape ? "VarkelVideoLandscape" : "VarkelVideoPortrait");
        auto* view = root->AddComponent<VarkelVideoAds>();
        engine::Ref<VarkelVideoAds> self(view);
        engine::GameObject* screen = AdsUi::AddImage(root, "Video", "promo_placeholder", {0, 60},
                                                     landscape ? engine::Vec2{1040, 585} : engine::Vec2{900, 1500})
                                         ->gameObject();
        view->videoPlayer = screen->AddComponent<platform::VideoPlayer>();
        auto* circle = AdsUi::AddImage(root, "CountDownCircle", "promo_countdown", {420, 860}, {130, 130});
        circle->type = engine::ImageType::Filled;
        // Lets taps pass through the circle to the close button at the same position.
        circle->raycastTarget = false;
        view->countDownCircle = circle;
        view->countDownText = AdsUi::AddText(circle->gameObject(), "CountDown", "15", {0, 0}, {120, 120}, 48);
        auto* close = AdsUi::AddButton(root, "CloseBtn", "btn_close", {420, 860}, {120, 120}, "X", 56);
        close->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickClose();
        });
        view->closeBtn = close->gameObject();
        close->gameObject()->SetActive(false);
        auto* install = AdsUi::AddButton(root, "InstallBtn", "btn_green", {0, -820}, {480, 140}, "Install");
        install->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickAds();
        });
        view->installBtn = install->gameObject();
        // Install stays hidden until the countdown ends, like the close button.
        install->gameObject()->SetActive(false);
        return root;
    };
}

}  // namespace jambry
