/*
 * Runs the tile that gives rubies for a watched video, with a cooldown between claims. Start works
 * out what is left of the saved cooldown and starts the Countdown routine, which ticks once a
 * second and drives the button and the status text. A finished video goes through OnEarnReward,
 * which restarts the cooldown and hands the rubies to the reward popup in the next frame. duration
 * is the shared state: a claim is accepted at 0.
 */
#include "shop/panel/ShopVideoController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/RewardPanelController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/ShopLinks.h"
#include "shop/panel/ShopController.h"
#include "shop/panel/ShopEffects.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace jambry {

namespace {
std::string LowerVideoName(std::string s) {
    // tolower needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string WatchText() { return ShopEffects::Loc("shop_watch_video", "Watch"); }

engine::Routine Countdown(engine::Ref<ShopVideoController> self) {
    // The Ref is looked up again on each pass, so the loop ends by itself once the tile is gone.
    while (auto* s = self.get()) {
        auto* data = DataController::Instance.get();
        if (s->duration <= 0) {
            if (auto* b = s->watchBtn.get()) b->interactable = true;
            if (auto* t = s->statusText.get()) t->text = WatchText();
        } else {
            // The last second still shows 00:00:00 with the button off; the pass after it turns
            // the button on.
            --s->duration;
            if (auto* b = s->watchBtn.get()) b->interactable = false;
            if (data) {
                // The remainder and the time it was taken are stored as a pair, since Start
                // subtracts the time passed since that stamp.
                data->SetVideoRewardDuration(s->duration);
                data->SetVideoRewardTimeStamp(DataController::NowUtc());
            }
            if (auto* t = s->statusText.get()) t->text = ShopVideoController::Clock(s->duration);
        }
        // Real time keeps the cooldown running while the game's time scale is 0.
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

engine::Routine GrantNextFrame(int rubies) {
    co_await engine::NextFrame();
    if (auto* reward = engine::FindObjectOfType<RewardPanelController>(true))
        reward->Init(0, rubies, 0, {}, {}, true, "x2Ruby", nullptr);
    else
        engine::Log::Warning("Shop: no reward popup for the free rubies");
    // Closes the shop after the reward popup has been set up; OnHide does nothing if the shop is
    // not open.
    if (auto* shop = ShopController::Instance()) shop->OnHide();
}
}  // namespace

std::string ShopVideoController::Clock(int seconds) {
    if (seconds < 0) seconds = 0;
    // For example 3725 gives 3725 / 3600 = 1, 3725 / 60 % 60 = 2 and 3725 % 60 = 5, so "01:02:05".
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void ShopVideoController::Start() {
    if (ShopLinks::adsCooldown) adsCooldown = ShopLinks::adsCooldown(adsName);
    auto* data = DataController::Instance.get();
    if (data) {
        const double elapsed = std::floor(DataController::NowUtc() - data->VideoRewardTimeStamp());
        // Time spent away counts towards the cooldown: 600 s saved 250.7 s ago leaves 350 s. A
        // clock set back gives a negative elapsed time, which counts as 0, so the wait does not
        // grow.
        const double left = static_cast<double>(data->VideoRewardDuration()) - std::max(0.0, elapsed);
        data->SetVideoRewardDuration(static_cast<int>(std::max(0.0, left)));
        duration = data->VideoRewardDuration();
    }
    const bool available = PopupLinks::RewardVideoReady() && ShopLinks::CanShowAds(adsName);
    if (auto* b = watchBtn.get()) b->interactable = available;
    // With no cooldown left and no video to show, the countdown is not started, as its first pass
    // would turn the button on.
    if (duration < 1 && !available) return;
    if (duration < 1 && PopupLinks::logEventAds) PopupLinks::logEventAds("ads_show", LowerVideoName(adsName));
    if (duration < 1)
        if (auto* t = statusText.get()) t->text = WatchText();
    StartCountdown();
}

void ShopVideoController::StartCountdown() {
    // Two loops running together would take two seconds off duration per second.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown(engine::Ref<ShopVideoController>(this)));
}

void ShopVideoController::OnClickClaim() {
    if (duration > 0) return;
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Shop: no rewarded video here");
        return;
    }
    engine::Ref<ShopVideoController> self(this);
    engine::GameObject* overlay = PopupLinks::hubOverlayCanvas ? PopupLinks::hubOverlayCanvas() : nullptr;
    PopupLinks::showVideoReward(
        [self] {
            if (auto* s = self.get()) s->OnEarnReward();
        },
        [] {}, "shop", overlay, true);
}

void ShopVideoController::OnEarnReward() {
    auto* data = DataController::Instance.get();
    if (PopupLinks::adsLogReward && data) PopupLinks::adsLogReward(data->GetMaxPassedLevelToInt(), adsName);
    // The cooldown is saved before the reward popup appears, so leaving at that point does not
    // bring the video back early.
    ResetTime();
    rewardRubyAmount = engine::Random::Range(2, 5);
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted(adsName);
    // The reward popup grants (and saves) on its claim; the shop closes under it.
    StartRoutine(GrantNextFrame(rewardRubyAmount));
}

void ShopVideoController::ResetTime() {
    auto* data = DataController::Instance.get();
    if (data) {
        data->SetVideoRewardTimeStamp(DataController::NowUtc());
        data->SetVideoRewardDuration(adsCooldown);
        data->SaveData();
    }
    duration = adsCooldown;
    StartCountdown();
}

}  // namespace jambry
