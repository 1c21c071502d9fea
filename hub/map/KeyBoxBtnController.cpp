/*
 * Runs the key box of the level map and the popup shown while the box is not full. Start works out
 * the keys / levels count from the selector's stage rules and launches CollectKey, which plays the
 * flying key for a fresh win and then clears that win from the level store. OnClickBox ignores
 * taps during the collection; after it, a box short of keys opens the key panel, and a full one
 * plays its opening, is destroyed and hands over to the selector. The panel closes once, by its
 * continue button or by OnHide.
 */
#include "hub/map/KeyBoxBtnController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Preferences.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "hub/map/LevelBtnController.h"
#include "hub/map/LevelSelectorController.h"
#include "hub/tutorials/MysteryBoxTutorialPanel.h"

#include <algorithm>
#include <fmt/format.h>

namespace jambry {

namespace {

bool HasTutorial(DataController* dc, int id) {
    auto& t = dc->GetTutorialData();
    return std::find(t.begin(), t.end(), id) != t.end();
}

void Play(const engine::Ref<engine::SkeletonAnimation>& s, const char* anim, bool loop) {
    if (auto* skel = s.get()) skel->state().SetAnimation(0, anim, loop);
}
}  // namespace

void KeyBoxBtnController::ShowCount(int keys) const {
    if (auto* t = keyCountText.get()) t->text = fmt::format("{}/{}", keys, totalLevels);
}

void KeyBoxBtnController::Start() {
    levelSelector = LevelSelectorController::Instance();
    auto* dc = Data();
    if (!dc) return;
    chapter = dc->currentChapter;
    const auto locks = LevelSelectorController::Locks(chapter);
    const int highest = dc->GetHighestLevel(chapter);
    totalLevels = LevelSelectorController::StageEnd(locks, highest);
    auto* store = LevelDataController::instance.get();
    const bool hasLast = store && store->lastestPassedLevel;
    totalKeys = LevelSelectorController::KeysGranted(chapter, totalLevels);
    // With no fresh win waiting, a complete stage counts as opened already and the goal moves on:
    // stage ends 10 and 20 with 10 keys show 10/20. After a win the old goal stays, so the last
    // key lands on 10/10. At the last stage NextStageEnd gives the same end back and the box stays
    // full.
    if (!hasLast && totalKeys == totalLevels) totalLevels = LevelSelectorController::NextStageEnd(locks, totalLevels);
    if (dc->ExtraJobData.IsExtraJob(chapter, highest)) {
        const std::string key = fmt::format("extra_key{}{}", chapter, highest);
        if (engine::PlayerPrefs::GetInt(key) != 1) engine::PlayerPrefs::SetInt(key, 1);
    }
    ShowCount(totalKeys);
    StartRoutine(CollectKey());
}

engine::Routine KeyBoxBtnController::CollectKey() {
    isCollectingKey = true;
    auto* store = LevelDataController::instance.get();
    std::optional<LevelData> last = store ? store->lastestPassedLevel : std::nullopt;
    co_await engine::WaitForSeconds(0.25f);
    auto* dc = Data();
    // The key flies only if the level's state equals its key value, which makes this win the one
    // that granted the key; a higher state means it was granted earlier.
    const bool animate = dc && last && last->chapter == dc->currentChapter &&
                         dc->GetLevelState(last->chapter, last->id) == last->key;
    if (animate) {
        // KeysGranted already includes the new key, so the count starts one lower: 7 keys of 10
        // read 6/10 until the key lands.
        ShowCount(totalKeys - 1);
        auto* sel = levelSelector.get();
        LevelBtnController* btn = sel ? sel->GetLevelBtn(last->chapter, last->id) : nullptr;
        engine::GameObject* flying = nullptr;
        if (btn) {
            if (finishLevelEffectTemplate)
                if (auto* fx = engine::Instantiate(finishLevelEffectTemplate, btn->gameObject()->transform().position(),
                                                   gameObject()->parent()))
                    engine::Destroy(fx, 1);
            engine::GameObject* keyIcon = btn->key ? btn->key.get() : btn->gameObject();
            if (keyPropTemplate)
                flying = engine::Instantiate(keyPropTemplate, keyIcon->transform().position(), gameObject()->parent());
            if (flying)
                if (auto* s = flying->GetComponent<engine::SkeletonAnimation>()) s->state().SetAnimation(0, "FX_key", false);
        }
        co_await engine::WaitForSeconds(1.0f);
        engine::Ref<engine::GameObject> key(flying);
        if (auto* k = key.get()) {
            if (auto* s = k->GetComponent<engine::SkeletonAnimation>()) s->state().SetAnimation(0, "idle", true);
            if (auto* s = levelSelector.get()) s->FocusBoxKey();
            const engine::Vec3 start = k->transform().position();
            const double t0 = engine::Time::time();
            // The end point is read anew each frame because the map is scrolling towards the box
            // during the flight; without a key skeleton the box itself is the target.
            auto target = [this]() {
                auto* s = keySkeleton.get();
                return s ? s->gameObject()->transform().position() : gameObject()->transform().position();
            };
            while (key && (target() - key->transform().position()).Length() > 0.1f) {
                // Four times the elapsed seconds, clamped to 1: the flight takes a quarter of a
                // second, and after 0.125 s the key is halfway.
                const float t = std::clamp(static_cast<float>((engine::Time::time() - t0) * 4), 0.0f, 1.0f);
                key->transform().SetPosition(start + (target() - start) * t);
                if (t >= 1) break;
                co_await engine::NextFrame();
            }
            if (auto* k2 = key.get()) {
                k2->transform().SetPosition(target());
                engine::Destroy(k2);
            }
            if (auto* audio = AudioController::instance()) audio->PlaySfx(keyReceivedAudio);
            Play(keySkeleton, "FX_key", false);
            co_await engine::WaitForSeconds(1.0f);
        }
        ShowCount(totalKeys);
        Play(keySkeleton, "idle", false);
        co_await engine::WaitForSeconds(0.25f);
        dc = Data();
        // A full box shows the tutorial pointer once. A "key_box" preference of 1 records the
        // tutorial as seen first, so the second test fails and no pointer spawns. A box still
        // short of keys scrolls the map back to the level to play.
        if (dc && totalLevels == totalKeys) {
            if (engine::PlayerPrefs::GetInt("key_box") == 1 && !HasTutorial(dc, MysteryBoxTutorialPanel::TutorialId))
                dc->GetTutorialData().push_back(MysteryBoxTutorialPanel::TutorialId);
            if (!HasTutorial(dc, MysteryBoxTutorialPanel::TutorialId)) {
                dc->GetTutorialData().push_back(MysteryBoxTutorialPanel::TutorialId);
                // The pointer's hand sits beside the box; its tap opens the box.
                MysteryBoxTutorialPanel::Spawn(mysteryBoxTutorialTemplate, gameObject()->transform().position());
            }
        } else if (auto* s = levelSelector.get()) {
            s->FocusCurrentLevel();
        }
    }
    ShowCount(totalKeys);
    isCollectingKey = false;
    // The win is used up here, animated or not. Left in place, it could fly the same key again on
    // the next map, and PlanMap would go on holding the finished stage closed.
    if (auto* st = LevelDataController::instance.get()) {
        st->lastestPassedLevel.reset();
        st->collectedGold = 0;
    }
}

void KeyBoxBtnController::OnClickBox() {
    if (isCollectingKey) return;
    if (totalKeys < totalLevels) {
        KeyPanelController::Spawn(keyPanelTemplate, levelSelector.get(), engine::GameObject::FindByName("CanvasCamera"),
                                  totalKeys, totalLevels);
        return;
    }
    if (hasClickOpenBox) return;
    // Set once and not cleared here, so quick taps start a single DelayOpenBox, which destroys the
    // box anyway.
    hasClickOpenBox = true;
    if (auto* s = boxSkeleton.get()) s->state().SetAnimation(0, "click_open", false);
    StartRoutine(DelayOpenBox());
}

engine::Routine KeyBoxBtnController::DelayOpenBox() {
    if (openBoxEffectTemplate)
        if (auto* fx = engine::Instantiate(openBoxEffectTemplate, gameObject()->transform().position(), gameObject()->parent()))
            engine::Destroy(fx, 1);
    co_await engine::WaitForSeconds(0.8f);
    // Copied to a local before the box, which owns the member, is destroyed. The box must go
    // first: the reveal calls Init on the rows again, and a row that gets a box adds a new one
    // without removing the old.
    engine::Ref<LevelSelectorController> sel = levelSelector ? levelSelector : engine::Ref<LevelSelectorController>(LevelSelectorController::Instance());
    engine::Destroy(gameObject());
    if (auto* s = sel.get()) s->OnClickOpenLevelBox();
}

// ---------------------------------------------------------------- key panel

KeyPanelController* KeyPanelController::Spawn(const engine::Template& t, LevelSelectorController* levelSelector,
                                              engine::GameObject* parent, int totalKeys, int totalLevels) {
    if (!t) {
        engine::Log::Warning("Key box: no key panel template");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(t, parent);
    auto* panel = obj ? obj->GetComponent<KeyPanelController>() : nullptr;
    if (!panel) return nullptr;
    panel->Init(levelSelector, totalKeys, totalLevels);
    if (auto* ui = UIController::Instance()) ui->SetUIUnlockKey(panel);
    return panel;
}

void KeyPanelController::Init(LevelSelectorController* selector, int totalKeys, int totalLevels) {
    levelSelector = selector;
    if (auto* audio = AudioController::instance()) audio->PlaySfx(popUpClip);
    if (auto* t = keyCount.get()) t->text = fmt::format("{}/{}", totalKeys, totalLevels);
    ShowWithAppear();
}

void KeyPanelController::OnClickContinue() {
    if (closing_) return;
    // Set before the pop and shared with OnHide, so an OnHide arriving while the panel disappears
    // returns at once and the UI stack is popped a single time.
    closing_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    // Selects the key level as if it had been tapped; when the map has no button for it, the panel
    // just closes.
    if (auto* dc = Data(); dc && levelSelector)
        if (auto* btn = levelSelector->GetLevelBtn(dc->currentChapter, dc->GetFocusKeyLevel(dc->currentChapter)))
            btn->OnSelectLevel();
    HideAfterDisappear({0.2f, false, true, {}});
}

void KeyPanelController::OnHide() {
    if (closing_) return;
    closing_ = true;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear({0.2f, false, true, {}});
}

}  // namespace jambry
