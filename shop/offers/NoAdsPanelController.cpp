/*
 * Decides when the no-ads offer may appear, builds its popup and handles its two outcomes. Start
 * stamps the display time and puts the popup on the navigation stack. The video path runs from
 * OnClickVideoAds through the ad callback to OnEarnReward and then AfterReward, which reports,
 * stamps the video time and closes. The purchase path sets the permanent flag and saves at once.
 * The two stored times feed back into CanDisplayNoAdsPanel and the menu button.
 */
#include "shop/offers/NoAdsPanelController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "shop/ShopLinks.h"
#include "shop/offers/NoAdsBtnController.h"
#include "shop/offers/OfferBuild.h"
#include "shop/offers/OfferLinks.h"
#include "shop/packs/IAPPackHelper.h"
#include "shop/panel/ShopBuilder.h"
#include "shop/panel/ShopEffects.h"

#include <cctype>

namespace jambry {

namespace {
std::string LowerAdName(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
float Now() { return static_cast<float>(DataController::NowUtc()); }

// Runs one frame after the reward callback. It holds its own copy of adsName and a Ref, so the
// reports and the video stamp do not read the popup; only the close needs it to be alive.
engine::Routine AfterReward(engine::Ref<NoAdsPanelController> self, std::string adsName) {
    co_await engine::NextFrame();
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_viewed", LowerAdName(adsName));
    // Starts the 86400-second wait that both CanDisplayNoAdsPanel and the menu button's Start
    // measure.
    engine::PlayerPrefs::SetFloat(NoAdsPanelController::kVideoKey, Now());
    if (auto* s = self.get()) s->OnClickClose();
    if (auto* b = NoAdsBtnController::Instance.get()) b->OnHide();
}
}  // namespace

// Answers true at most once per canShowRemoveAds flag: a yes also sets the flag, which makes the
// next call return false and lets the menu button show instead. Call it only when the popup will
// really be opened.
bool NoAdsPanelController::CanDisplayNoAdsPanel() {
    auto* data = DataController::Instance.get();
    if (!data || data->RemoveAds() == 1 || data->gameData.canShowRemoveAds == 1) return false;
    const double now = DataController::NowUtc();
    // A missing video time reads as 0, so a player who has never watched one passes this check.
    if (now - engine::PlayerPrefs::GetFloat(kVideoKey, 0) <= 86400) return false;
    if (now - engine::PlayerPrefs::GetFloat(kPanelKey, 0) < 21600) return false;
    const int count = ShopLinks::interstitialDisplayedCount ? ShopLinks::interstitialDisplayedCount() : 0;
    // Only even counts from 2 up pass: 0, 1 and 3 are refused, while 2 and 4 are accepted.
    if (count == 0 || count % 2 == 1) return false;
    if (count > 1) data->gameData.canShowRemoveAds = 1;
    return true;
}

void NoAdsPanelController::Start() {
    const bool available = ShopLinks::CanShowAds(adsName);
    // Stamped on every opening, by tap or automatically, so the 21600-second (6-hour) gap counts
    // from the last time the popup was seen.
    engine::PlayerPrefs::SetFloat(kPanelKey, Now());
    if (available && PopupLinks::logEventAds) PopupLinks::logEventAds("ads_show", LowerAdName(adsName));
    // Without an available ad the popup still opens, but only the purchase can be used.
    if (auto* b = videoAdsBtn.get()) b->interactable = available;
    ShowWithAppear();
    if (auto* ui = UIController::Instance()) {
        ui->SetUINoAds(this);
        Pushed(UIType::NoAds);
    }
}

void NoAdsPanelController::OnClickVideoAds() {
    if (!PopupLinks::showVideoReward) {
        ShopLinks::Absent("rewarded video");
        return;
    }
    // The ad may outlast the popup, so the callback looks it up again through the Ref and does
    // nothing if it is gone.
    engine::Ref<NoAdsPanelController> self(this);
    engine::GameObject* overlay = PopupLinks::hubOverlayCanvas ? PopupLinks::hubOverlayCanvas() : nullptr;
    PopupLinks::showVideoReward(
        [self] {
            if (auto* s = self.get()) s->OnEarnReward();
        },
        [] {}, "no_ads_panel", overlay, true);
}

void NoAdsPanelController::OnEarnReward() {
    if (auto* data = DataController::Instance.get(); data && PopupLinks::adsLogReward)
        PopupLinks::adsLogReward(data->GetMaxPassedLevelToInt(), adsName);
    StartRoutine(AfterReward(engine::Ref<NoAdsPanelController>(this), adsName));
}

void NoAdsPanelController::OnClickBuyNoInterstitialAds() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    // Set and saved together before the button is hidden, so the purchase is handed to the save
    // even if nothing else follows.
    data->SetRemoveAds(1);
    data->SaveData();
    if (auto* b = NoAdsBtnController::Instance.get()) b->OnHide();
}

void NoAdsPanelController::OnClickClose() { Close(); }
void NoAdsPanelController::OnHide() { Close(); }

void NoAdsPanelController::Close() {
    HideSteps steps;
    steps.destroy = true;
    // The follow-up captures nothing from the popup, which is being destroyed. It continues the
    // menu's popup chain only when a lastestPassedLevel is set.
    steps.after = [] {
        auto* levels = LevelDataController::instance.get();
        if (levels && levels->lastestPassedLevel) OfferLinks::DisplayMenuPanel();
    };
    BeginClose(std::move(steps));
}

engine::Template NoAdsPanelController::Template() {
    return [](engine::GameObject* parent) {
        auto* root = OfferBuild::PopupRoot(parent, "NoAdsPanel");
        // The component is added before the buttons because their callbacks are bound to it.
        auto* panel = root->AddComponent<NoAdsPanelController>();
        auto* frame = OfferBuild::Frame(root, "Frame", "offer_frame", {960, 1100});
        OfferBuild::Label(frame, "Title", OfferBuild::Loc("no_ads_title", "Tired of ads?"), {0, 420}, {800, 110}, 60);
        OfferBuild::Button(frame, "CloseBtn", "btn_close", {420, 490}, {100, 100}, "", OfferBuild::Call(panel, &NoAdsPanelController::OnClickClose));
        engine::UiBuild::AddImage(frame, "Art", "offer_no_ads", {0, 150}, {520, 360})->raycastTarget = false;
        OfferBuild::Label(frame, "Text",
                          OfferBuild::Loc("no_ads_text", "Remove them for good, or watch one video for a break from them."),
                          {0, -110}, {820, 140}, 38);
        ShopBuilder::StoreButton(frame, "BuyBtn", IAPPackHelper::kRemoveAdsId, {-200, -350}, {360, 140},
                                 OfferBuild::Call(panel, &NoAdsPanelController::OnClickBuyNoInterstitialAds));
        panel->videoAdsBtn = OfferBuild::Button(frame, "VideoBtn", "btn_video", {200, -350}, {360, 140},
                                                OfferBuild::Loc("no_ads_watch", "Watch"),
                                                OfferBuild::Call(panel, &NoAdsPanelController::OnClickVideoAds));
        ShopEffects::InkLabels(frame);
        return root;
    };
}

}  // namespace jambry
