/*
 * Plays a full-screen promotion video and decides at close whether the reward is due. Spawn passes
 * the element and both callbacks to Init, which must come before Start because Start reads
 * adsData. Start stops game time, plays the video if it can and starts Countdown, which counts
 * eslapseTime up to waitTime and then reveals the buttons. OnClickClose compares the same two
 * fields to choose between reward and plain close.
 */
#include "ads/promo/TindroVideoAds.h"

#include "sdk/AdsUi.h"
#include "engine/ui/UiBuild.h"
#include "engine/Localization.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/VideoPlayer.h"

#include <cmath>

namespace jambry {

TindroVideoAds* TindroVideoAds::Spawn(const engine::Template& t, const AdsElement& element,
                                      std::function<void()> reward, std::function<void()> closed) {
    engine::GameObject* obj = t ? engine::Instantiate(t) : nullptr;
    auto* view = obj ? obj->GetComponent<TindroVideoAds>() : nullptr;
    if (view) view->Init(element, std::move(reward), std::move(closed));
    return view;
}

void TindroVideoAds::Init(const AdsElement& element, std::function<void()> reward, std::function<void()> closed) {
    adsData = element;
    onCloseAndReward = std::move(reward);
    onClose = std::move(closed);
}

void TindroVideoAds::Start() {
    engine::Time::SetTimeScale(0);
    // The countdown below starts even when no video can play, so the popup can still be closed.
    if (auto path = adsData.GetAdsPath(); path && videoPlayer && adsData.IsAdsAvaiable()) {
        videoPlayer->url = path->string();
        videoPlayer->length = waitTime;
        videoPlayer->Play();
    }
    StartRoutine(Countdown());
}

engine::Routine TindroVideoAds::Countdown() {
    eslapseTime = 0;
    waitTime = 7;
    // Counts in whole steps from 0 to 7: the text runs 7, 6 and so on to 1, the circle's fill 1,
    // 6/7 and so on to 1/7, and the loop ends at 7.
    while (eslapseTime < waitTime) {
        if (countDownText) countDownText->text = std::to_string(static_cast<int>(waitTime - eslapseTime));
        if (countDownCircle) countDownCircle->SetFillAmount(1 - eslapseTime / waitTime);
        // Start set the time scale to 0, so the wait has to follow real time; a scaled one would
        // not advance.
        co_await engine::WaitForSecondsRealtime(1.0f);
        eslapseTime += 1;
    }
    if (countDownCircle) countDownCircle->gameObject()->SetActive(false);
    if (closeBtn) closeBtn->SetActive(true);
    if (installBtn) installBtn->SetActive(true);
}

void TindroVideoAds::OnClickClose() {
    // With waitTime 7 the count must be above 6: a full countdown leaves 7 and pays, while 6 does
    // not.
    const bool rewarded = eslapseTime > waitTime - 1;
    // Both callbacks move into locals first, so calling them after Destroy does not touch the
    // view.
    auto reward = std::move(onCloseAndReward);
    auto closed = std::move(onClose);
    engine::Destroy(gameObject());
    // The reward comes before the close callback, and both run while the time scale is still 0.
    if (rewarded && reward) reward();
    if (closed) closed();
    engine::Time::SetTimeScale(1);
}

engine::Template TindroVideoAds::Template(bool landscape) {
    return [landscape](engine::GameObject* parent) {
        engine::GameObject* root = AdsUi::PopupRoot(parent, landscape ? "TindroVideoLandscape" : "TindroVideoPortrait");
        auto* view = root->AddComponent<TindroVideoAds>();
        engine::Ref<TindroVideoAds> self(view);
        engine::GameObject* screen =
            engine::UiBuild::AddImage(root, "Video", "promo_placeholder", {0, 60},
                            landscape ? engine::Vec2{1040, 585} : engine::Vec2{900, 1500})
                ->gameObject();
        view->videoPlayer = screen->AddComponent<platform::VideoPlayer>();
        auto* circle = engine::UiBuild::AddImage(root, "CountDownCircle", "promo_countdown", {420, 860}, {130, 130});
        circle->type = engine::ImageType::Filled;
        // The circle takes no taps; the close button is built at the same spot and replaces it
        // when Countdown ends.
        circle->raycastTarget = false;
        view->countDownCircle = circle;
        view->countDownText = engine::UiBuild::AddText(circle->gameObject(), "CountDown", "7", {0, 0}, {120, 120}, 56);
        auto* close = engine::UiBuild::AddButton(root, "CloseBtn", "ads_btn_close", {420, 860}, {120, 120}, "X", 56);
        close->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickClose();
        });
        view->closeBtn = close->gameObject();
        close->gameObject()->SetActive(false);
        auto* install = engine::UiBuild::AddButton(root, "InstallBtn", "ads_btn_green", {0, -820}, {480, 140}, engine::Localization::Get("promo_install"));
        install->onClick.AddListener([self] {
            if (auto* v = self.get()) v->OnClickAds();
        });
        view->installBtn = install->gameObject();
        install->gameObject()->SetActive(false);
        return root;
    };
}

}  // namespace jambry
