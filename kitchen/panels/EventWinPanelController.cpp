/*
 * Records an event win, shows the strip and leaves for the hub by way of an interstitial. The win
 * is saved in Init, before a button can be pressed, so leaving early doesn't lose it. The
 * callbacks all end in LoadHub, which lets one load through.
 */
#include "kitchen/panels/EventWinPanelController.h"

#include "core/DataController.h"
#include "core/EventDataController.h"
#include "core/LevelDataController.h"
#include "core/UIController.h"
#include "engine/Preferences.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/panels/LevelReports.h"

namespace jambry {

void EventWinPanelController::Init(int, int) {
    if (shown_) return;
    shown_ = true;
    ShowPanel(UIType::EventWinPanel);
    const LevelData level = LevelReports::Current();
    if (auto* store = LevelDataController::instance.get()) store->lastestPassedLevel = level;
    // The level's state and the ticket it earns, in one save of the event record (the hub pays the
    // ticket into the player's save).
    if (auto* events = EventDataController::Instance.get()) events->RecordWin(level.chapter, level.id);
    // Comes after RecordWin because the strip reads the level states and the next level from the
    // same event record.
    strip.Build(level.chapter, level.id);
}

void EventWinPanelController::OnClickContinues() {
    if (isOnClickContinue) return;
    isOnClickContinue = true;
    engine::Ref<EventWinPanelController> self(this);
    auto hub = [self] {
        if (auto* p = self.get()) p->LoadHub();
    };
    LevelReports::ShowInterstitial(
        *this, 1, nameplace,
        [self] {
            auto* p = self.get();
            // Testing isLoadScene before logging keeps a late callback from reporting an
            // interstitial after the hub load has begun.
            if (!p || p->isLoadScene) return;
            if (auto& log = LevelSeams::Get().adsLogInterstitial) log(LevelReports::HighestLevel(), "win_panel");
            p->LoadHub();
        },
        hub, hub);
}

void EventWinPanelController::OnHide() {
    if (isOnClickContinue) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    OnClickContinues();
}

void EventWinPanelController::LoadHub() {
    if (isLoadScene) return;
    isLoadScene = true;
    LevelReports::LoadHub();
}

}  // namespace jambry
