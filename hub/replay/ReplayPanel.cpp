/*
 * Shows a level's goal, limit and condition, collects the chosen boosters and starts or restarts
 * the level with them. Start takes the replay branch unless SetupPlayPanel has set isPlay, so that
 * call must come before it. In both modes the video path runs ShowVideo, then OnEarnReward, then
 * the close callback, which opens the roulette; its completion continues as a normal replay or
 * play. The boosters travel in activeItems, a list shared with the roulette.
 */
#include "hub/replay/ReplayPanel.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/PopupLinks.h"
#include "core/SceneController.h"
#include "core/TextParse.h"
#include "engine/Ease.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Tweens.h"
#include "hub/boosters/FreeBoostPanelController.h"
#include "kitchen/LevelSeams.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/panels/LevelReports.h"

#include <algorithm>

namespace jambry {

namespace {

// Takes a zero-based index. One outside the list hides the image and logs a warning instead of
// leaving an old picture; a later valid index shows the image again.
void SetSprite(engine::Image* image, const std::vector<std::string>& sprites, int index, const char* what) {
    if (!image) return;
    if (index < 0 || index >= static_cast<int>(sprites.size())) {
        engine::Log::Warning("Replay panel: no {} sprite {} ({} sprites)", what, index, sprites.size());
        image->gameObject()->SetActive(false);
        return;
    }
    image->gameObject()->SetActive(true);
    image->sprite = sprites[static_cast<size_t>(index)];
}

void ShowPart(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}

}  // namespace

std::vector<int> ReplayPanel::GetItemCanRandom() {
    return {FreeBoostPanelController::kBoosterIds[0], FreeBoostPanelController::kBoosterIds[1],
            FreeBoostPanelController::kBoosterIds[2], FreeBoostPanelController::kBoosterIds[3]};
}

// Erases the first match only, so an id added twice stays once; an unknown id changes nothing.
void ReplayPanel::RemoveItem(int itemId) {
    auto it = std::find(activeItems->begin(), activeItems->end(), itemId);
    if (it != activeItems->end()) activeItems->erase(it);
}

// In replay mode the video offer appears only once GetLevelState(1, 7) is no longer 0; before that
// the plain replay button stands alone and neither routine starts.
void ReplayPanel::Start() {
    Init();
    if (!isPlay) {
        auto* dc = DataController::Instance.get();
        if (dc && dc->GetLevelState(1, 7) == 0) {
            ShowPart(btnReplayAds, false);
            ShowPart(btnReplayNormal, true);
        } else {
            ShowPart(btnReplayAds, true);
            ShowPart(btnReplayNormal, false);
            StartRoutine(Countdown());
            StartRoutine(Teaser());
        }
    }
    if (auto* l = layer.get()) {
        l->SetActive(true);
        // Starts from zero so that the tween has a size to grow from.
        l->transform().localScale = {0, 0, 1};
        engine::Tweens::Scale(l, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    }
}

void ReplayPanel::Init() {
    levelData = LevelReports::Current();
    if (auto* t = levelTxt.get()) t->text = TextParse::FormatIndexed(engine::Localization::Get("level_number"), {std::to_string(levelData.chapter) + "-" + std::to_string(levelData.id)});
    // Types count from 1 and sprites from 0: type 1 takes sprites[0], while type 0 gives -1 and
    // hides the icon with a warning.
    SetSprite(objectiveIcon.get(), objectiveSprites, levelData.ObjectiveType() - 1, "objective");
    if (auto* t = objectiveText.get()) t->text = std::to_string(levelData.Objective());
    SetSprite(limitIcon.get(), limitSprites, levelData.LimitType() - 1, "limit");
    // Having no condition is normal, so this case hides the icon without SetSprite's warning.
    if (levelData.ConditionType() <= 0) {
        if (auto* c = conditionIcon.get()) c->gameObject()->SetActive(false);
    } else {
        SetSprite(conditionIcon.get(), conditionSprites, levelData.ConditionType() - 1, "condition");
    }
}

// With time at 15 the text runs from "( 15s )" to "( 1s )", one second each; then the plain replay
// button takes the video button's place. A fraction of a second in time is cut off.
engine::Routine ReplayPanel::Countdown() {
    const int total = static_cast<int>(time);
    for (int t = 0; t < total; ++t) {
        if (auto* c = counttxt.get()) c->text = "( " + std::to_string(total - t) + "s )";
        co_await engine::WaitForSeconds(1.0f);
    }
    ShowPart(btnReplayAds, false);
    ShowPart(btnReplayNormal, true);
}

// The id drawn here only picks a picture and is not kept, so it does not decide what the roulette
// gives.
void ReplayPanel::ShowTeaser(engine::Image* image) {
    const auto ids = GetItemCanRandom();
    const int id = ids[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ids.size())))];
    SetSprite(image, iconSprites, FreeBoostPanelController::GetIndexWithItemId(id), "booster");
}

// Changes the picture about 100 times at the default 15 seconds, ending roughly together with
// Countdown.
engine::Routine ReplayPanel::Teaser() {
    for (float elapsed = 0; elapsed < time; elapsed += 0.15f) {
        ShowTeaser(iconImage.get());
        co_await engine::WaitForSeconds(0.15f);
    }
}

engine::Routine ReplayPanel::PlayTeaser() {
    co_await engine::WaitForSeconds(0.15f);
    ShowPart(btnReplayAds, false);
    ShowPart(btnReplayNormal, false);
    ShowPart(btnUpgrade, false);
    // Has no end condition, unlike Teaser, because the offer in play mode does not run out.
    for (;;) {
        ShowTeaser(iconImagePlay.get());
        co_await engine::WaitForSeconds(0.15f);
    }
}

void ReplayPanel::SetupPlayPanel() {
    isPlay = true;
    ShowPart(btnplay, true);
    ShowPart(btnplayads, true);
    StartRoutine(PlayTeaser());
}

// Puts each chosen booster into the level and takes one from the stock, saving after each. Without
// a DataController the boosters still reach the level, but nothing is spent.
void ReplayPanel::UseItem() {
    auto* dc = DataController::Instance.get();
    auto* levels = LevelDataController::instance.get();
    for (int id : *activeItems) {
        if (auto& log = LevelSeams::Get().logEventAction) log("replay_panel", "boost", id);
        if (levels) levels->AddItem(id);
        const std::string name = LevelReports::ItemName(id);
        LevelReports::LogResourceEarn(name, "replay_panel", 1);
        if (dc) {
            dc->UseItem(id, 1);
            LevelReports::LogResourceSpend(name, "replay_panel", 1);
            dc->SaveData();
        }
        LevelReports::LogBooster(id);
    }
}

// Only hands the boosters to the level; unlike UseItem it leaves the stock alone and logs nothing.
void ReplayPanel::UseItemPlay() {
    if (auto* levels = LevelDataController::instance.get())
        for (int id : *activeItems) levels->AddItem(id);
}

void ReplayPanel::OnClickReplayNormal() {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    if (dc->IsUnlimitedEnergy()) {
        // Boosters are used only in the branches that go on to replay; with no energy the method
        // returns before UseItem, so none are spent on a replay that can't start.
        UseItem();
    } else if (dc->Energy() <= 0) {
        if (PopupLinks::spawnEnergyPanel)
            PopupLinks::spawnEnergyPanel(gameObject()->parent(), nullptr);
        else
            engine::Log::Info("Replay panel: no energy shop to open");
        return;
    } else {
        UseItem();
        dc->SetEnergy(dc->Energy() - 1);
    }
    auto* scene = engine::SceneManager::GetActiveScene();
    auto* scenes = SceneController::Instance();
    if (!scene || !scenes) {
        engine::Log::Warning("Replay panel: no scene to reload");
        return;
    }
    scenes->LoadScene(scene->name(), true, false);
}

void ReplayPanel::ShowVideo(bool play) {
    if (!PopupLinks::showVideoReward) {
        engine::Log::Info("Replay panel: no rewarded video");
        return;
    }
    // The callbacks may arrive after the panel is gone, so they hold a Ref and test it instead of
    // capturing this.
    engine::Ref<ReplayPanel> self(this);
    PopupLinks::showVideoReward(
        [self] {
            if (auto* p = self.get()) p->OnEarnReward();
        },
        [self, play] {
            if (auto* p = self.get()) play ? p->OnCloseAdsPlay() : p->OnCloseAds();
        },
        "replay_panel", gameObject()->parent(), play);
}

void ReplayPanel::OnClickReplayAds() {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    if (activeItems->size() >= 4) return OnClickReplayNormal();  // nothing left to win
    // Energy is checked before the video, so nobody watches one and then can't replay.
    if (dc->IsUnlimitedEnergy() || dc->Energy() > 0)
        ShowVideo(false);
    else
        OnClickReplayNormal();  // opens the energy shop
}

void ReplayPanel::OnEarnReward() {
    // Only notes the reward; the roulette waits for the close callback, which reads this flag.
    canEarnRW = true;
    if (PopupLinks::adsLogReward) PopupLinks::adsLogReward(LevelReports::HighestLevel(), "replay_panel");
    StartRoutine(WatchCount());
}

engine::Routine ReplayPanel::WatchCount() {
    co_await engine::WaitForSeconds(0.1f);
    if (PopupLinks::onWatchAdsCompleted) PopupLinks::onWatchAdsCompleted("replay_panel");
    if (PopupLinks::logEventAds) PopupLinks::logEventAds("ads_viewed", "replay_panel");
}

void ReplayPanel::OpenRoulette(bool replay) {
    // Closing the video without a reward stops here. Clearing the flag below makes one reward open
    // one roulette.
    if (!canEarnRW) return;
    canEarnRW = false;
    if (!randomBoosterPanel) {
        engine::Log::Warning("Replay panel: no roulette here");
        return;
    }
    auto* obj = engine::Instantiate(randomBoosterPanel, gameObject());
    auto* roulette = obj ? obj->GetComponent<FreeBoostPanelController>() : nullptr;
    if (!roulette) return;
    roulette->isReplay = replay;
    // Shares the list itself, not a copy, so a booster added by the roulette is there when
    // onComplete uses the items.
    roulette->activeItems = activeItems;
    engine::Ref<ReplayPanel> self(this);
    roulette->onComplete = [self, replay] {
        if (auto* p = self.get()) replay ? p->OnClickReplayNormal() : p->OnClickPlay();
    };
}

void ReplayPanel::OnClickPlay() {
    UseItemPlay();
    if (levelSelectorPlay)
        levelSelectorPlay();
    else
        engine::Log::Info("Replay panel: no level selector to start the level");
}

void ReplayPanel::OnClickPlayAds() {
    if (activeItems->size() >= 4) return OnClickPlay();
    ShowVideo(true);
}

void ReplayPanel::OnClickUpgrade() {
    if (auto* dc = DataController::Instance.get()) dc->posiAdsShow = "LosePanel";
    // OnHide also leads here, so the latch keeps a second tap from starting another ad and another
    // departure.
    if (isOnclickUpgrade) return;
    isOnclickUpgrade = true;
    engine::Ref<ReplayPanel> self(this);
    auto hub = [self](bool report) {
        if (auto* p = self.get()) LevelReports::LeaveLosePanelForHub(p->isCloseAds, report);
    };
    LevelReports::ShowInterstitial(
        *this, 1, "lose_panel", [hub] { hub(true); }, [hub] { hub(false); }, [hub] { hub(false); });
}

void ReplayPanel::OnClickOpenBuyItemPanel(int itemId) {
    GamePlayBuyItemPanelController::Spawn(buyItemPanelController, itemId, gameObject()->parent());
}

// Shrinks the layer, then switches the panel off without destroying it. Without a layer there is
// nothing to animate and it goes off at once.
void ReplayPanel::HideInfo() {
    auto* l = layer.get();
    if (!l) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::Scale(l, 0.0f, 0.25f).SetEase(engine::Ease::InBack).OnComplete([self] {
        if (auto* o = self.get()) o->SetActive(false);
    });
}

}  // namespace jambry
