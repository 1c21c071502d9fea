/*
 * Runs the lose panel, from recording the loss to the ways out of it. Init fills the panel once,
 * choosing the mascot, the goal and condition icons and either the boosts or the upgrade button,
 * then starts the mascot routine that reveals the frame. Replay and boosts both go through
 * SpawnReplayPanel, which falls back to a direct reload when no template exists. Upgrade goes to
 * the hub by way of an interstitial. Separate flags keep the opening, the reload, the upgrade
 * press and the ad's close from each happening twice.
 */
#include "kitchen/panels/LosePanelController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "core/SceneController.h"
#include "core/TimeFreeze.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "core/ServiceLinks.h"
#include "core/UIController.h"
#include "engine/Log.h"
#include "kitchen/GameController.h"
#include "kitchen/boosters/GamePlayItemBtn.h"
#include "kitchen/panels/LevelReports.h"

#include <algorithm>

namespace jambry {

namespace {

// An index outside the list hides the image instead of reading past the end, so a goal without art
// shows no icon.
void SetSprite(engine::Image* image, const std::vector<std::string>& sprites, int index, const char* what) {
    if (!image) return;
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        engine::Log::Warning("Lose panel: no {} sprite {} ({} sprites)", what, index, sprites.size());
        image->gameObject()->SetActive(false);
        return;
    }
    image->sprite = sprites[static_cast<size_t>(index)];
}

}  // namespace

// Same three parts as LevelReports::LevelString but joined with dashes, for example "2-5-1". The
// two forms do not match each other in a search.
std::string LosePanelController::LossRecord() {
    const LevelData level = LevelReports::Current();
    auto* dc = DataController::Instance.get();
    const int state = dc ? dc->GetLevelState(level.chapter, level.id) : 0;
    return std::to_string(level.chapter) + "-" + std::to_string(level.id) + "-" + std::to_string(state);
}

// Toggles the record: a loss adds it, and the next loss at the same level and state takes it out
// again. As the state is part of the record, losing at state 1 leaves the entry for state 0 alone.
void LosePanelController::ManageLoseLevel() {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    const std::string record = LossRecord();
    auto& list = dc->gameData.levelLosed;
    auto it = std::find(list.begin(), list.end(), record);
    if (it != list.end())
        list.erase(it);
    else
        list.push_back(record);
    dc->SaveDataLater();
}

void LosePanelController::ShowChristmasLook() {
    if (!ServiceLinks::isChristmasWindow) return;
    const bool noel = ServiceLinks::ChristmasWindow();
    if (auto* d = defaultSkeleton.get()) d->gameObject()->SetActive(!noel);
    if (auto* n = noelSkeleton.get()) n->gameObject()->SetActive(noel);
    // MascotSteps animates whatever skeletonAnimation points to, so this switch has to come before
    // Init starts that routine.
    if (noel && noelSkeleton) skeletonAnimation = noelSkeleton;
}

void LosePanelController::Init(int objectiveType, const std::string& objectiveProgress, bool isConditionViolate,
                               int conditionType) {
    if (shown_) return;  // opened twice: the first opening stands
    shown_ = true;
    ManageLoseLevel();
    ShowChristmasLook();
    isOnclickUpgrade = false;
    if (auto* ui = UIController::Instance()) ui->PushUitoStack(UIType::LoseGamePanel);
    gameController = engine::FindObjectOfType<GameController>();
    if (auto* game = gameController.get()) game->SetIsShowAds(true);
    auto* dc = DataController::Instance.get();
    // The boosts button replaces the upgrade button for goal types 2 and 3 once level 5 of chapter
    // 2 has state 1 or more. Type 2 with that level at state 0 still shows upgrade, as does a
    // missing DataController.
    const bool boosts = (objectiveType == 2 || objectiveType == 3) && dc && dc->GetLevelState(2, 5) >= 1;
    if (auto* b = btnUseBoosts.get()) b->SetActive(boosts);
    if (auto* b = btnUpgrade.get()) b->SetActive(!boosts);
    // Goal types count from 1 and sprites from 0, so type 3 takes sprite 2. Condition types below
    // are used as they are.
    SetSprite(objectiveIcon.get(), objectiveSprites, objectiveType - 1, "goal");
    if (auto* t = objectiveProgressText.get()) t->text = objectiveProgress;
    if (isConditionViolate) SetSprite(conditionIcon.get(), conditionSprites, conditionType, "condition");
    if (auto* icon = conditionIcon.get(); icon && !isConditionViolate) icon->gameObject()->SetActive(false);
    if (auto* frame = endPanelFrame.get()) frame->SetActive(false);
    ShowWithAppear();
    StartRoutine(MascotSteps());
}

engine::Routine LosePanelController::MascotSteps() {
    if (auto* s = skeletonAnimation.get()) s->state().SetAnimation(0, "start_lose", false);
    co_await engine::WaitForSeconds(0.05f);
    if (auto* frame = endPanelFrame.get()) frame->SetActive(true);
    co_await engine::WaitForSeconds(1.95f);
    if (auto* s = skeletonAnimation.get()) s->state().SetAnimation(0, "idle_lose", true);
}

// The panel's own template wins over the shared one. A null return without a template means the
// replay was already handled by ReplayWithoutPanel, so callers have nothing left to do.
engine::GameObject* LosePanelController::SpawnReplayPanel() {
    const engine::Template& replay = replayPanelTemplate ? replayPanelTemplate : sharedReplayPanel;
    if (!replay) {
        ReplayWithoutPanel();
        return nullptr;
    }
    auto* parent = gameObject()->parent();
    auto* copy = engine::Instantiate(replay, parent);
    // The count includes the new copy: with 5 children it moves to index 3, leaving one sibling
    // after it. The max keeps an only child at 0 instead of -1.
    if (copy && parent) copy->SetSiblingIndex(std::max(parent->childCount() - 2, 0));
    return copy;
}

void LosePanelController::OnClickReplay() { SpawnReplayPanel(); }

void LosePanelController::ReplayWithoutPanel() {
    // Until the hub's replay panel is linked the level plays again at once for one energy unit
    // (none while unlimited energy runs); with no energy the energy shop opens.
    if (replayStarted_) return;
    auto* dc = DataController::Instance.get();
    if (dc && !dc->IsUnlimitedEnergy()) {
        if (dc->Energy() <= 0) {
            if (PopupLinks::spawnEnergyPanel) PopupLinks::spawnEnergyPanel(gameObject()->parent(), {});
            return;
        }
        dc->SetEnergy(dc->Energy() - 1);
    }
    auto* scene = engine::SceneManager::GetActiveScene();
    auto* scenes = SceneController::Instance();
    if (!scene || !scenes) {
        engine::Log::Warning("Lose panel: no scene to play again");
        return;
    }
    // Set only when the load is certain, so a press that merely opened the energy shop can be
    // repeated after a refill.
    replayStarted_ = true;
    TimeFreeze::Reset();
    engine::Time::SetTimeScale(1);
    scenes->LoadScene(scene->name(), true, false);
}

void LosePanelController::OnclickUseBoosts() {
    if (auto* copy = SpawnReplayPanel()) StartRoutine(ChooseInstantCook(engine::Ref<engine::GameObject>(copy)));
}

// Holds a Ref, not a raw pointer, because the player may close the replay panel during the wait.
engine::Routine LosePanelController::ChooseInstantCook(engine::Ref<engine::GameObject> replay) {
    co_await engine::WaitForSeconds(0.4f);
    auto* panel = replay.get();
    if (!panel) co_return;
    auto buttons = panel->GetComponentsInChildren<GamePlayItemBtn>(true);
    if (buttons.size() < 3) {
        engine::Log::Warning("Lose panel: the replay panel has {} booster buttons, not 3", buttons.size());
        co_return;
    }
    // The button is picked by position, so reordering the booster buttons inside the replay panel
    // changes which one is pressed here.
    buttons[2]->OnClickForReplay();
}

void LosePanelController::OnClickUpgrade() {
    if (auto* dc = DataController::Instance.get()) dc->posiAdsShow = "LosePanel";
    if (isOnclickUpgrade) return;
    isOnclickUpgrade = true;
    // The ad may close up to 30 seconds later, when this panel can be gone; the callbacks then do
    // nothing.
    engine::Ref<LosePanelController> self(this);
    auto hub = [self](bool report) {
        if (auto* p = self.get()) LevelReports::LeaveLosePanelForHub(p->isCloseAds, report);
    };
    // A closed ad is reported and a refused one is not, but both leave through isCloseAds.
    LevelReports::ShowInterstitial(
        *this, 1, "lose_panel", [hub] { hub(true); }, [hub] { hub(false); },
        [self] {
            // Offline loads the hub directly, with no report; isOnclickUpgrade already blocks a
            // second press.
            if (self) LevelReports::LoadHub();
        });
}

}  // namespace jambry
