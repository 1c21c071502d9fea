/*
 * Draws one level button on an event map and makes its level the current one when it is selected.
 * Init starts a routine that sets the look at once and, after a short wait, shows the key and lets
 * the map's focused level select itself. That goes through the same OnSelectLevel as a press, so
 * the level store and the map are updated too.
 */
#include "rewards/events/EventLevelBtnController.h"

#include "core/EventDataController.h"
#include "core/LevelDataController.h"
#include "engine/Tweens.h"
#include "engine/Time.h"
#include "rewards/events/EventLevelSelectorController.h"
#include "rewards/events/EventMapPlan.h"

namespace jambry {

void EventLevelBtnController::Init(int chapterIn, int indexIn) { StartRoutine(DelayInit(chapterIn, indexIn)); }

engine::Routine EventLevelBtnController::DelayInit(int chapterIn, int indexIn) {
    gameObject()->SetActive(true);
    chapter = chapterIn;
    index = indexIn;
    if (auto* t = levelIndex.get()) t->text = std::to_string(index);
    levelSelector = EventLevelSelectorController::ForChapter(chapter);
    auto* events = EventDataController::Instance.get();
    if (!events) co_return;
    const int current = EventMapPlan::CurrentLevel(*events, chapter);
    // Index into cakeSprites: with current level 4, level 3 gives 0 (won), level 4 gives 1
    // (current) and level 5 gives 2 (locked).
    const int look = index == current ? 1 : (index > current ? 2 : 0);
    canInteract = look != 2;
    if (auto* cake = cakeBackground.get()) cake->sprite = cakeSprites[static_cast<size_t>(look)];
    if (auto* f = focusFrame.get()) f->SetActive(false);
    if (auto* k = key.get()) k->SetActive(false);
    co_await engine::WaitForSeconds(0.1f);
    if (auto* k = key.get()) k->SetActive(events->GetLevelState(chapter, index) > 0);
    if (auto* sel = levelSelector.get(); sel && index == sel->GetFocusLevelIndex()) OnSelectLevel();
}

void EventLevelBtnController::OnSelectLevel() {
    const std::string id = "levelbtn" + std::to_string(index) + std::to_string(engine::Time::time());
    engine::Ref<engine::GameObject> self(gameObject());
    // The bounce also plays on a locked level, which then stops at the canInteract check. The
    // second tween looks the button up again, as it may be gone by then.
    engine::Tweens::Scale(gameObject(), 1.25f, 0.1f).SetEase(engine::Ease::InQuint).SetId(id).OnComplete([self] {
        if (auto* o = self.get()) engine::Tweens::Scale(o, 1.0f, 0.25f).SetEase(engine::Ease::InQuint);
    });
    if (!canInteract) return;
    auto* store = LevelDataController::instance.get();
    if (store) store->currentLevel = LevelDataController::GetEventLevelData(chapter, index);
    if (auto* sel = levelSelector.get()) sel->OnSelectLevel(this);
    // Set after the map is told, so this frame ends up on even if the map first takes the focus
    // off a button.
    if (auto* f = focusFrame.get()) f->SetActive(true);
}

void EventLevelBtnController::OnLostFocus() {
    if (auto* f = focusFrame.get()) f->SetActive(false);
}

}  // namespace jambry
