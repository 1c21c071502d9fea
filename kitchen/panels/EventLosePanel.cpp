/*
 * Runs the event lose popup from its one-time display to one of two exits. Replay checks energy
 * and the scene before it spends anything; the hub road goes through an interstitial whose
 * callbacks finish the exit. Hiding the popup counts as taking the hub road.
 */
#include "kitchen/panels/EventLosePanel.h"

#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/PopupLinks.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"

namespace jambry {

void EventLosePanel::Init(int, const std::string&, bool, int) {
    if (shown_) return;
    shown_ = true;
    if (auto* ui = UIController::Instance()) ui->SetUIEventLosePanel(this);
    ShowWithAppear();
    const LevelData level = LevelReports::Current();
    strip.Build(level.chapter, level.id);
}

void EventLosePanel::OnClickReplay() {
    if (isClick) return;
    isClick = true;
    auto* dc = DataController::Instance.get();
    // With no DataController spends is false, so the energy check and the deduction, which both
    // use dc, are skipped.
    const bool spends = dc && !dc->IsUnlimitedEnergy();
    if (spends && dc->Energy() <= 0) {
        if (PopupLinks::spawnEnergyPanel)
            PopupLinks::spawnEnergyPanel(gameObject()->parent(), {});
        else
            engine::Log::Warning("Event lose panel: no energy and no energy shop");
        return;
    }
    // The energy is taken only once the level scene is known to open: without one nothing is
    // spent and the button stays usable.
    auto* events = EventDataController::Instance.get();
    const auto scene = events ? events->GetGamePlayScene(events->currentChapter) : std::nullopt;
    auto* scenes = SceneController::Instance();
    if (!scene || !scenes) {
        engine::Log::Warning("Event lose panel: no event level scene to replay");
        isClick = false;
        return;
    }
    if (spends) dc->SetEnergy(dc->Energy() - 1);
    scenes->LoadScene(*scene, true, false);
}

void EventLosePanel::OnClickUpgrades() {
    if (auto* dc = DataController::Instance.get()) dc->posiAdsShow = "LosePanel";
    if (isOnclickUpgrade) return;
    isOnclickUpgrade = true;
    // The callbacks may run after the panel is gone, so they hold a Ref and test it. Whichever of
    // the first two runs first sets isCloseAds, which turns the other into a no-op; the first also
    // logs the interstitial.
    engine::Ref<EventLosePanel> self(this);
    LevelReports::ShowInterstitial(
        *this, 1, "event_lose_panel",
        [self] {
            auto* p = self.get();
            if (!p || p->isCloseAds) return;
            if (auto& log = LevelSeams::Get().adsLogInterstitial) log(LevelReports::HighestLevel(), "lose_panel");
            p->isCloseAds = true;
            LevelReports::LoadHub();
        },
        [self] {
            auto* p = self.get();
            if (!p || p->isCloseAds) return;
            p->isCloseAds = true;
            LevelReports::LoadHub();
        },
        [] { LevelReports::LoadHub(); });
}

void EventLosePanel::OnHide() {
    // Once the hub road has begun, a hide must not pop another entry off the stack.
    if (isOnclickUpgrade) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    OnClickUpgrades();
}

}  // namespace jambry
