/*
 * Runs the pause popup around one open flag and one freeze token. Opening freezes play and shows
 * the pause page, and the exit button only swaps that page for the quit confirmation. Continuing
 * releases the freeze, spends the boosters gathered in activeItems and lets the pages fade out.
 * Quitting releases the freeze too, but loads the hub without going through activeItems.
 */
#include "kitchen/panels/PausePanelController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/TextParse.h"
#include "core/UIController.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "kitchen/GameController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/panels/LevelReports.h"

#include <algorithm>

namespace jambry {

namespace {

void PlayClip(const std::string& clip) {
    if (auto* audio = AudioController::instance(); audio && !clip.empty()) audio->PlaySfx(clip);
}

void Appear(engine::Animator* anim, const char* state) {
    if (anim) anim->Play(state, -1, 0.0f);
}

}  // namespace

void PausePanelController::Init() {
    if (open_) return;  // already open: nothing is pushed twice
    open_ = true;
    // CloseSteps hides both pages 0.2 seconds after a continue, so a leftover run would blank a
    // panel reopened within that time.
    StopAllRoutines();  // a close still under way is called off
    if (auto* ui = UIController::Instance()) ui->PushUitoStack(UIType::PauseGamePanel);
    if (hold_ == 0) hold_ = TimeFreeze::Hold("pause panel");
    PlayClip(popUpClip);
    if (auto* quit = quitPanel.get()) quit->SetActive(false);
    if (auto* page = pausePanel.get()) page->SetActive(true);
    if (auto* text = message.get()) text->text = TextParse::FormatIndexed(engine::Localization::Get("level_number"), {std::to_string(LevelReports::Current().id)});
    activeItems.clear();
    Appear(pauseAnim.get(), "Appear");
}

// The ad policy is asked first, but the panel opens whatever the answer, so the freeze is already
// requested when the interstitial is called for. With no policy hook set, the answer counts as no.
void PausePanelController::ShowAdsPause() {
    if (auto* dc = DataController::Instance.get()) dc->posiAdsShow = "PausePanel";
    const LevelData level = LevelReports::Current();
    auto& seams = LevelSeams::Get();
    const bool allowed = seams.canShowIntersAds && seams.canShowIntersAds(level.chapter, level.id, 0);
    Init();
    if (!allowed || !seams.showInterstitial) return;
    seams.showInterstitial(
        [] {
            if (auto& log = LevelSeams::Get().adsLogInterstitial) log(LevelReports::HighestLevel(), "pause_panel");
        },
        "pause_panel");
}

// Erases the first match only: with 3, 5, 3 picked, removing 3 leaves 5, 3. An id that was not
// picked changes nothing.
void PausePanelController::RemoveItem(int itemId) {
    auto it = std::find(activeItems.begin(), activeItems.end(), itemId);
    if (it != activeItems.end()) activeItems.erase(it);
}

void PausePanelController::OnClickOpenBuyItemPanel(int itemId) {
    GamePlayBuyItemPanelController::Spawn(buyItemTemplate, itemId, gameObject()->parent());
}

void PausePanelController::OnClickContinue() {
    if (!open_) return;  // closed or closing: a second press does nothing
    open_ = false;
    // Re-arms the latch that OnClickQuit clears; true means quitting is still possible.
    isQuit = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    TimeFreeze::Release(hold_);
    auto* dc = DataController::Instance.get();
    auto* store = LevelDataController::instance.get();
    auto& seams = LevelSeams::Get();
    // Entries are handled one by one, each logged as earned and then as spent, with a save after
    // each. An id picked twice is therefore added and used twice.
    for (int id : activeItems) {
        if (seams.logEventAction) seams.logEventAction("pause_panel", "boost", id);
        if (store) store->AddItem(id);
        const std::string name = LevelReports::ItemName(id);
        LevelReports::LogResourceEarn(name, "pause_panel", 1);
        if (dc) dc->UseItem(id, 1);
        LevelReports::LogResourceSpend(name, "pause_panel", 1);
        if (dc) dc->SaveData();
        LevelReports::LogBooster(id);
    }
    activeItems.clear();
    StartRoutine(CloseSteps());
}

engine::Routine PausePanelController::CloseSteps() {
    Appear(pauseAnim.get(), "Disappear");
    Appear(quitAnim.get(), "Disappear");
    // Waits in real time, so a freeze held elsewhere can't stall the closing.
    co_await engine::WaitForSecondsRealtime(0.2f);
    if (auto* game = engine::FindObjectOfType<GameController>()) game->DisplayActiveIcon();
    if (auto* page = pausePanel.get()) page->SetActive(false);
    if (auto* quit = quitPanel.get()) quit->SetActive(false);
}

// open_ and the freeze stay as they are, so continue or OnHide still resumes play from the
// confirmation page.
void PausePanelController::OnClickExit() {
    if (!open_) return;
    if (auto* page = pausePanel.get()) page->SetActive(false);
    PlayClip(popUpClip);
    if (auto* quit = quitPanel.get()) quit->SetActive(true);
    Appear(quitAnim.get(), "Appear");
}

void PausePanelController::OnClickQuit() {
    if (!isQuit) return;
    isQuit = false;
    TimeFreeze::Release(hold_);
    if (auto* store = LevelDataController::instance.get()) store->ConsumeItems();
    auto& seams = LevelSeams::Get();
    if (seams.logEventAction) seams.logEventAction("pause_panel", "quit_level", 1);
    // The quit is reported only when online; without a GameController the play time goes out as 0.
    if (LevelReports::HasInternet() && seams.levelLog) {
        const LevelData level = LevelReports::Current();
        auto* game = engine::FindObjectOfType<GameController>();
        seams.levelLog(level.chapter, level.id, LevelTrackingStatus::quit, game ? game->counterTimePlay : 0);
    }
    LevelReports::LoadHub();
}

}  // namespace jambry
