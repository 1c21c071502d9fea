/*
 * Connects the reward popups to the hub, the shop, the ads and the gift-code service. Link sets
 * static hooks that create a popup from its template, or find the free-ruby button, when they are
 * called. AddToHub works on a built hub: it gives the settings panel its gift-code template, puts
 * the feedback popup inside the rate-us popup and adds the free-ruby button. That button is also
 * what the ad popup's hooks search for, so they have no effect until it exists.
 */
#include "app/RewardPopupsWiring.h"

#include "core/scenes/HubCaption.h"
#include "ads/rewards/AdsRewardController.h"
#include "core/PopupLinks.h"
#include "core/scenes/HubButtonSlots.h"
#include "core/settings/SettingPanelController.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "hub/HubProviders.h"
#include "hub/MainMenuController.h"
#include "hub/popups/RateUsController.h"
#include "rewards/RewardPopupBuild.h"
#include "rewards/gift/GiftCodePanelController.h"
#include "rewards/popups/FeedbackController.h"
#include "rewards/popups/FreeCoinPanelController.h"
#include "rewards/popups/FreeRubyVideoRewards.h"
#include "sdk/VarkelClientCore.h"
#include "shop/ShopLinks.h"
#include "sdk/services/ValidatorGiftCode.h"

namespace jambry {

namespace {

// Searched for anew at each call, as the button is made again with each hub; null when there is
// none.
FreeRubyVideoRewards* TrackButton() { return engine::FindObjectOfType<FreeRubyVideoRewards>(); }

// The feedback popup inside the rate-us popup, hidden until a rating below five stars shows it.
void AddFeedback(MainMenuController* menu) {
    auto* rate = menu->gameObject()->GetComponentInChildren<RateUsController>(true);
    if (!rate) return;
    // Made under an inactive holder, so it wakes (and registers) only when the rate-us popup shows it.
    auto* holder = engine::GameObject::Create("FeedbackHolder", rate->gameObject());
    // Has to come before Instantiate: a copy made under an active parent would wake at once.
    holder->SetActive(false);
    auto* panel = engine::Instantiate(FeedbackController::Template(), holder);
    if (!panel) return;
    // The panel is switched off before it leaves the inactive holder, otherwise moving it under
    // the rate-us popup could wake it. Only after the move can the holder be destroyed, since
    // destroying it earlier would take the panel along.
    panel->SetActive(false);
    panel->SetParent(rate->gameObject());
    engine::Destroy(holder);
    rate->feedBackPanel = panel;
}

// The rewarded-video track's button in the hub's button column.
void AddTrackButton(MainMenuController* menu) {
    engine::GameObject* camera = menu->cameraCanvas.get();
    if (!camera) return;
    engine::GameObject* buttons = camera->Find("btnsContainer");
    // Other hub features use the same row, so it is created only if none of them has done so yet.
    if (!buttons) {
        buttons = engine::GameObject::Create("btnsContainer", camera);
        engine::RectTransform::Stretch(buttons);
    }
    using B = RewardPopupBuild;
    auto* button = B::Button(buttons, "FreeRubyBtn", "hub_btn_free_ruby", HubButtonSlots::kFreeRuby, {150, 150}, "", nullptr);
    auto* track = button->gameObject()->AddComponent<FreeRubyVideoRewards>();
    button->onClick.AddListener(B::Call(track, &FreeRubyVideoRewards::OnClickShowAdsPanel));
    HubCaption::Plate(B::Label(button->gameObject(), "Label", B::Loc("free_ruby_button", "Free"), {0, -80}, {180, 50}, 32));
    auto* dot = engine::UiBuild::AddImage(button->gameObject(), "Notification", "badge_alert", {55, 55}, {50, 50});
    // The dot overlaps the button, so it must not take the clicks meant for it.
    dot->raycastTarget = false;
    // Starts hidden; the track component gets the object through its notification field and
    // decides when it shows.
    dot->gameObject()->SetActive(false);
    track->notification = dot->gameObject();
    // The track popup keeps to one copy at a time.
    track->adsRewardPanel = [](engine::GameObject*) -> engine::GameObject* {
        auto* popup = AdsRewardController::Open();
        return popup ? popup->gameObject() : nullptr;
    };
}

}  // namespace

void RewardPopupsWiring::Link() {
    GiftCodePanelController::redeemGiftCode = [](const std::string& code, GiftCodePanelController::Callback onSuccess,
                                                 GiftCodePanelController::Callback onFail) {
        // Without a running client the check would never be made: the player hears it at once.
        if (!VarkelClientCore::GetInstance()) {
            // onFail is called directly here, before either callback has been moved from; the
            // normal path below hands both over to the validator.
            onFail(RewardPopupBuild::Loc("gift_code_no_service", "Gift codes can't be checked right now."));
            return;
        }
        ValidatorGiftCode::RedeemGiftCode(code, std::move(onSuccess), std::move(onFail));
    };
    // The caller chooses the parent and the amount. Both the copy and its component are checked,
    // so a failed instantiation shows nothing.
    HubProviders::showFreeCoin = [](int amount, engine::GameObject* parent) {
        auto* obj = engine::Instantiate(FreeCoinPanelController::Template(false), parent);
        if (auto* panel = obj ? obj->GetComponent<FreeCoinPanelController>() : nullptr) panel->Init(amount);
    };
    ShopLinks::showFreeCoinPanel = [](int rubies) {
        // The shop passes no parent, so the hub's overlay canvas is asked for, and the link itself
        // may be unset. This popup uses the template built with true, where the hub's own version
        // above uses false.
        engine::GameObject* parent = PopupLinks::hubOverlayCanvas ? PopupLinks::hubOverlayCanvas() : nullptr;
        auto* obj = engine::Instantiate(FreeCoinPanelController::Template(true), parent);
        if (auto* panel = obj ? obj->GetComponent<FreeCoinPanelController>() : nullptr) panel->Init(rubies);
    };
    AdsRewardController::freeRubyRewardCheck = [] {
        if (auto* b = TrackButton()) b->RewardCheck();
    };
    // Goes through the button's click handler, so reopening takes the same path as a tap by the
    // player.
    AdsRewardController::reopen = [] {
        if (auto* b = TrackButton()) b->OnClickShowAdsPanel();
    };
}

// Does nothing without a hub menu. The settings panel is optional, and its absence doesn't stop
// the feedback popup or the track button from being added.
void RewardPopupsWiring::AddToHub(engine::Scene& hub) {
    auto* menu = MainMenuController::InScene(hub, "the reward popups");
    if (!menu) return;
    if (auto* settings = menu->gameObject()->GetComponentInChildren<SettingPanelController>(true))
        settings->GiftCodePanel = GiftCodePanelController::Template();
    AddFeedback(menu);
    AddTrackButton(menu);
}

}  // namespace jambry
