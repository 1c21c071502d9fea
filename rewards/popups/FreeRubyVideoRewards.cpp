/*
 * Shows the free-ruby button once its level is played, counts down the cool-down between videos,
 * and lights the dot when a video is ready. The remaining time and its time stamp live in
 * DataController, so the count goes on from there.
 */
#include "rewards/popups/FreeRubyVideoRewards.h"

#include "core/DataController.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

#include <cmath>

namespace jambry {

void FreeRubyVideoRewards::Start() {
    auto* dc = DataController::Instance.get();
    gameObject()->SetActive(dc && dc->GetLevelState(1, 2) > 0);
    // Comes after SetActive, because the check starts only on an object active in the hierarchy.
    RewardCheck();
}

void FreeRubyVideoRewards::RewardCheck() {
    // Stops the old check, so two loops never count side by side.
    if (check_) StopRoutine(check_);
    check_ = 0;
    if (gameObject()->activeInHierarchy()) check_ = StartRoutine(CheckSeq());
}

engine::Routine FreeRubyVideoRewards::CheckSeq() {
    auto dot = [this](bool on) {
        if (auto* n = notification.get()) n->SetActive(on);
    };
    auto* dc = DataController::Instance.get();
    if (!dc) co_return;
    dot(dc->VideoRewardDuration() <= 0);
    while (true) {
        dc = DataController::Instance.get();
        if (!dc) co_return;
        if (dc->VideoRewardDuration() <= 0) {
            dot(engine::PlayerPrefs::GetInt("received_ads_progress", 0) < TrackVideos);
            co_return;
        }
        const double now = DataController::NowUtc();
        // A clock set back counts no time, and never lengthens the cool-down.
        const double elapsed = std::max(0.0, std::trunc(now - dc->VideoRewardTimeStamp()));
        // With 30 s left and a stamp 3 s old, 27 is stored; the stamp then moves to now, so those
        // seconds are not taken off twice.
        dc->SetVideoRewardDuration(static_cast<int>(std::max(0.0, dc->VideoRewardDuration() - elapsed)));
        dc->SetVideoRewardTimeStamp(now);
        co_await engine::WaitForSecondsRealtime(1);
    }
}

void FreeRubyVideoRewards::OnClickShowAdsPanel() {
    // Blocks a second popup while the first is being created.
    if (isClick) return;
    if (!adsRewardPanel) {
        engine::Log::Info("Free rubies: no video track popup");
        return;
    }
    isClick = true;
    engine::Instantiate(adsRewardPanel, engine::GameObject::FindByName("CanvasCamera"));
    isClick = false;
}

}  // namespace jambry
