/*
 * Runs a popup that pays gold or rubies for a watched video. Spawn copies the template, checks the
 * ad slot and calls Init; a claim button leads to Watch, whose reward callback waits briefly and
 * calls Pay, which fills the shared RewardPanelController and removes this popup. Pay and OnHide
 * share closing_, so only the first of them to run takes effect. registered_ keeps the entry in
 * UIController to one.
 */
#include "rewards/popups/FreeCoinPanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/RewardPanelController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "kitchen/LevelSeams.h"
#include "rewards/RewardPopupBuild.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace jambry {

namespace {

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool CanShowAds(const std::string& slot) {
    const auto& can = LevelSeams::Get().canShowAds;
    return can && can(slot);
}

}  // namespace

// Returns null, leaving no popup behind, when the template is empty, has no panel component or its
// ad slot cannot be shown.
FreeCoinPanelController* FreeCoinPanelController::Spawn(const engine::Template& templ, int rewardAmount,
                                                        engine::GameObject* parent) {
    if (!templ) return nullptr;
    auto* obj = engine::Instantiate(templ, parent);
    auto* panel = obj ? obj->GetComponent<FreeCoinPanelController>() : nullptr;
    if (!panel) return nullptr;
    // The slot's name is a field of the copy, set by its template, so the copy has to exist before
    // the slot can be checked.
    if (!CanShowAds(panel->adsName)) {
        engine::Destroy(obj);
        return nullptr;
    }
    panel->Init(rewardAmount);
    return panel;
}

void FreeCoinPanelController::Init(int amount) {
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_show", Lower(adsName));
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    rewardAmount = amount;
    ShowWithAppear();
    // Calling Init again on the same popup adds no second entry.
    if (!registered_)
        if (auto* ui = UIController::Instance()) {
            ui->SetUIFreecoin(this);
            registered_ = true;
        }
}

void FreeCoinPanelController::OnClickClaim() { Watch(false); }

void FreeCoinPanelController::OnClickClaimRuby() { Watch(true); }

// Without a video service it returns before touching the button, so the player can tap again.
void FreeCoinPanelController::Watch(bool ruby) {
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Free currency: no rewarded video service");
        return;
    }
    // Nothing in this class switches the button on again; the empty second callback below leaves
    // it off too.
    if (auto* b = videoRewardBtn.get()) b->interactable = false;
    engine::Ref<FreeCoinPanelController> self(this);
    engine::GameObject* parent = PopupLinks::hubOverlayCanvas ? PopupLinks::hubOverlayCanvas() : nullptr;
    PopupLinks::showVideoReward(
        [self, ruby] {
            // The popup may have been destroyed while the video played; then nothing is logged or
            // paid.
            auto* p = self.get();
            if (!p) return;
            auto* dc = DataController::Instance.get();
            if (!ruby && PopupLinks::adsLogReward && dc) PopupLinks::adsLogReward(dc->GetMaxPassedLevelToInt(), p->adsName);
            // The reference and the flag are passed as parameters, not captured: parameters are
            // copied into the coroutine's frame, while captures would die with this temporary
            // lambda at the first wait.
            p->StartRoutine([](engine::Ref<FreeCoinPanelController> panel, bool rubies) -> engine::Routine {
                co_await engine::WaitForSeconds(0.1f);
                // Looked up again, because the popup can go away during the 0.1 s wait.
                if (auto* q = panel.get()) q->Pay(rubies);
            }(self, ruby));
        },
        [] {}, "free_coin_panel", parent, true);
}

void FreeCoinPanelController::Pay(bool ruby) {
    if (closing_) return;
    closing_ = true;
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Disappear");
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_viewed", Lower(adsName));
    if (auto* reward = engine::FindObjectOfType<RewardPanelController>(true)) {
        // The amount goes in the second place for rubies and in the first for gold: 20 gives
        // Init(0, 20, ...) or Init(20, 0, ...). Only gold passes the slot's name and asks afresh
        // whether another video can be shown, since this one has just been used.
        if (ruby)
            reward->Init(0, rewardAmount, 0, {}, {}, false, "", nullptr);
        else
            reward->Init(rewardAmount, 0, 0, {}, {}, CanShowAds(adsName), adsName, nullptr);
    } else {
        engine::Log::Error("Free currency: no reward popup in the scene");
    }
    // The reward popup's entry stays on top; this popup's own goes.
    LeaveStack();
    engine::Destroy(gameObject());
}

// Clears the flag first, so a repeated call removes nothing.
void FreeCoinPanelController::LeaveStack() {
    if (!registered_) return;
    registered_ = false;
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::FreeCoinPanel);
}

void FreeCoinPanelController::OnHide() {
    if (closing_) return;
    closing_ = true;
    // The entry goes at once, not after the 0.2 s delay, so the stack no longer counts a popup
    // that is on its way out.
    LeaveStack();
    HideAfterDisappear({.delay = 0.2f, .destroy = true});
}

engine::Template FreeCoinPanelController::Template(bool ruby) {
    return [ruby](engine::GameObject* parent) {
        using B = RewardPopupBuild;
        auto* root = B::Root(parent, ruby ? "FreeRubyPanel" : "FreeCoinPanel");
        auto* panel = root->AddComponent<FreeCoinPanelController>();
        // Set while the copy is being built, so Spawn's slot check and the log calls already see
        // the ruby slot. The gold variant keeps the field's default.
        if (ruby) panel->adsName = "freeRewardRuby";
        auto* frame = B::Frame(root, {820, 760}, ruby ? B::Loc("free_ruby_title", "Free rubies") : B::Loc("free_coin_title", "Free gold"));
        engine::UiBuild::AddImage(frame, "Picture", ruby ? "ads_reward_ruby" : "ads_reward_gold", {0, 110}, {220, 220})
            ->raycastTarget = false;
        B::Label(frame, "Text", ruby ? B::Loc("free_ruby_text", "Watch a short video for free rubies.")
                                     : B::Loc("free_coin_text", "Watch a short video for free gold."),
                 {0, -70}, {700, 100}, 40);
        auto* watch = B::VideoButton(frame, "VideoRewardBtn", {0, -230}, {380, 130}, B::Loc("free_coin_watch", "Watch"),
                                B::Call(panel, ruby ? &FreeCoinPanelController::OnClickClaimRuby : &FreeCoinPanelController::OnClickClaim));
        panel->videoRewardBtn = watch;
        B::Button(frame, "CloseBtn", "btn_close", {360, 330}, {100, 100}, "", B::Call(panel, &FreeCoinPanelController::OnClickClose));
        return root;
    };
}

}  // namespace jambry
