/*
 * Cycles booster pictures on a button and turns a tap into a rewarded video that can open the
 * roulette. The tap passes an energy check and then a check for a video provider. The two video
 * callbacks communicate through canEarnReward: earning sets it, closing consumes it, so the reward
 * has to be reported before the close.
 */
#include "hub/boosters/FreeBoosterLevelSelectController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <algorithm>

namespace jambry {

void FreeBoosterLevelSelectController::OnEnable() { RandomIcon(); }

void FreeBoosterLevelSelectController::RandomIcon() {
    // Each enable comes through here; without the stop, a second endless cycle could run beside
    // the first.
    if (cycle_) StopRoutine(cycle_);
    cycle_ = StartRoutine(IconCycle());
}

engine::Routine FreeBoosterLevelSelectController::IconCycle() {
    for (;;) {
        // Uses at most the first three pictures. With none set, the loop keeps waiting and picks
        // up pictures added later.
        const int n = std::min<int>(3, static_cast<int>(iconSprites.size()));
        if (auto* img = iconImage.get(); img && n > 0)
            img->sprite = iconSprites[static_cast<size_t>(engine::Random::Range(0, n))];
        co_await engine::WaitForSeconds(0.4f);
    }
}

void FreeBoosterLevelSelectController::OnClickPlayWithFreeBoost() {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    if (!dc->IsUnlimitedEnergy() && dc->Energy() <= 0) {
        if (PopupLinks::spawnEnergyPanel)
            PopupLinks::spawnEnergyPanel(cameraCanvas.get(), nullptr);
        else
            engine::Log::Info("Free booster: no energy shop to open");
        return;
    }
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Free booster: no rewarded video");
        return;
    }
    // Clears a flag left from an earlier video before the new one starts.
    canEarnReward = false;
    // The button may be gone when the video ends, so both callbacks check this reference first.
    engine::Ref<FreeBoosterLevelSelectController> self(this);
    PopupLinks::showVideoReward(
        [self] {
            if (auto* s = self.get()) s->OnEarnAdsReward();
        },
        [self] {
            if (auto* s = self.get()) s->OnAdsClose();
        },
        "freebooster", cameraCanvas.get(), true);
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_viewed", "freebooster");
}

void FreeBoosterLevelSelectController::OnAdsClose() {
    // The flag is read and cleared here: only the video that earned it opens the roulette.
    if (!canEarnReward) return;
    canEarnReward = false;
    if (!RandomBoosterPanel) {
        engine::Log::Warning("Free booster: no roulette here");
        return;
    }
    engine::Instantiate(RandomBoosterPanel, cameraCanvas.get());
}

}  // namespace jambry
