/*
 * Runs the key box of an event stage. Start takes the chapter and key counts from the event data;
 * a press then either previews the reward, while keys are missing, or starts the one opening. The
 * box does not grant anything itself: after its animation it calls the map's OnClickOpenLevelBox
 * and removes itself.
 */
#include "rewards/events/EventLevelBoxController.h"

#include "core/EventDataController.h"
#include "core/LevelDataController.h"
#include "engine/Log.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "rewards/events/EventLevelSelectorController.h"
#include "rewards/events/EventMapPlan.h"
#include "rewards/events/EventRewardIntroController.h"

namespace jambry {

void EventLevelBoxController::Start() {
    auto* events = EventDataController::Instance.get();
    if (!events) return;
    chapter = events->currentChapter;
    levelSelector = EventLevelSelectorController::ForChapter(chapter);
    const EventMapPlan::Plan plan = EventMapPlan::Make(*events, chapter);
    totalKeys = plan.keys;
    totalLevels = plan.visible;
    if (auto* t = keyCountText.get()) t->text = std::to_string(totalKeys) + "/" + std::to_string(totalLevels);
    // Drops the last passed level and its collected gold from the level store, so code that needs
    // them must read them before this Start.
    if (auto* store = LevelDataController::instance.get()) {
        store->lastestPassedLevel.reset();
        store->collectedGold = 0;
    }
}

void EventLevelBoxController::OnClickBox() {
    auto* store = LevelDataController::instance.get();
    const int c = store && store->currentLevel ? store->currentLevel->chapter : chapter;
    platform::Services::analytics().LogEvent(c == 52 ? "event_italy" : "event_bbq", {{"action", "completed"}});
    auto* events = EventDataController::Instance.get();
    if (!events) return;
    if (totalKeys < totalLevels) {
        // With 3 of 5 keys, for example, the press only shows what the box holds. The intro takes
        // a single item amount, so just the first is passed, or 0 without items.
        const EventMapPlan::Reward r = EventMapPlan::Preview(events->GetHighestLevel(chapter));
        if (r.Empty()) return;
        engine::GameObject* overlay = engine::GameObject::FindByName("CanvasOverlay");
        if (auto* intro = EventRewardIntroController::Spawn(
                eventIntroTemplate, chapter, r.gold, r.ruby, r.minutes, r.itemAmounts.empty() ? 0 : r.itemAmounts.front(),
                overlay ? overlay : gameObject()->parent()))
            intro->showPlay = false;
        return;
    }
    // Nothing resets this flag, so presses during the 0.8 second wait cannot start a second
    // opening.
    if (hasClickOpenBox) return;
    hasClickOpenBox = true;
    StartRoutine(Open());
}

engine::Routine EventLevelBoxController::Open() {
    if (auto* s = boxSkeleton.get()) s->state().SetAnimation(0, "click_open", false);
    if (openBoxEffectTemplate)
        if (auto* fx = engine::Instantiate(openBoxEffectTemplate, gameObject())) engine::Destroy(fx, 1.0f);
    co_await engine::WaitForSeconds(0.8f);
    if (auto* map = levelSelector.get()) map->OnClickOpenLevelBox();
    else engine::Log::Warning("Event map: the box has no map");
    engine::Destroy(gameObject());
}

}  // namespace jambry
