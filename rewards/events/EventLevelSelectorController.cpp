/*
 * Drives one event restaurant's map from opening to the start of a level. Init asks EventMapPlan
 * what the player's progress shows, Build turns that plan into rows, and OnSelectLevel fills the
 * detail area and decides whether Play appears. OnClickPlay then hands over to the StartLevel
 * routine, which takes energy and items, saves, and loads the scene. Scrolling is a request:
 * StartScroll sets a target and isScrollDirty, Update moves the list, and Play is ignored until
 * the flag clears. Opening the key box marks the stage as rewarded and rebuilds the rows from a
 * fresh plan.
 */
#include "rewards/events/EventLevelSelectorController.h"

#include "core/DataController.h"
#include "core/EnergyController.h"
#include "core/EventDataController.h"
#include "core/LevelDataController.h"
#include "core/MessageManager.h"
#include "core/CookingMessageType.h"
#include "core/RewardPanelController.h"
#include "core/SceneController.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "kitchen/LevelSeams.h"
#include "platform/Analytics.h"
#include "platform/Services.h"
#include "rewards/LiveEventLinks.h"
#include "rewards/events/EventLevelBoxController.h"
#include "rewards/events/EventMapPlan.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace jambry {
namespace {

// Holds raw pointers, so an entry is valid only because OnDestroy erases what Awake inserted. The
// function-local static is created on first use, whichever map wakes first.
std::set<EventLevelSelectorController*>& Maps() {
    static std::set<EventLevelSelectorController*> maps;
    return maps;
}

const char* EventName(int chapter) { return chapter == 52 ? "event_italy" : "event_bbq"; }

// An index outside the list gives an empty name. Callers pass a one-based type minus one, so type
// 0 arrives as -1 and ends here instead of reading out of bounds.
std::string SpriteAt(const std::vector<std::string>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : std::string();
}

// An index past the end reads the last entry, so a list with one value serves each tier: tier 2 of
// {40} is still 40. An empty list gives 0.
int At(const std::vector<int>& v, size_t i) { return v.empty() ? 0 : v[std::min(i, v.size() - 1)]; }

}  // namespace

EventLevelSelectorController* EventLevelSelectorController::ForChapter(int chapter) {
    EventLevelSelectorController* found = nullptr;
    for (auto* m : Maps())
        if (m->eventResId == chapter) found = m;
    return found;
}

void EventLevelSelectorController::Awake() { Maps().insert(this); }
void EventLevelSelectorController::OnDestroy() { Maps().erase(this); }

void EventLevelSelectorController::Start() { StartRoutine(Reopen()); }

// Each map runs this on start, and the chapter test lets just the one whose restaurant was played
// reopen. The scroll flag is cleared before Init because Init may request a new scroll.
engine::Routine EventLevelSelectorController::Reopen() {
    // Back from an event level, the map of its restaurant opens again.
    co_await engine::WaitForSeconds(0.25f);
    isScrollDirty = false;
    auto* events = EventDataController::Instance.get();
    auto* store = LevelDataController::instance.get();
    if (events && events->currentChapter > 0 && store && store->currentLevel && store->currentLevel->chapter == eventResId)
        Init(eventResId);
}

void EventLevelSelectorController::Init(int chapter) {
    auto* events = EventDataController::Instance.get();
    if (!events || (chapter != 51 && chapter != 52)) {
        engine::Log::Warning("Event map: no event restaurant {}", chapter);
        return;
    }
    events->currentChapter = chapter;
    // The resting position is recorded once, before Update has moved the list. Reading it again on
    // a later opening would take a scrolled position for the top and shift each target after it.
    if (!topKnown_)
        if (auto* c = levelContainer.get()) {
            contentTop_ = c->anchoredPosition().y;
            topKnown_ = true;
        }
    if (auto* p = levelSelectPanel.get()) p->SetActive(true);
    // Registers with the UI only when the map was closed, so that a repeated Init still leaves one
    // entry for OnHide to pop.
    if (!open_)
        if (auto* ui = UIController::Instance()) ui->SetUIEventSeleclLevel(this);
    open_ = true;
    Build(chapter);
    const EventMapPlan::Plan plan = EventMapPlan::Make(*events, chapter);
    auto* store = LevelDataController::instance.get();
    const auto last = store ? store->lastestPassedLevel : std::nullopt;
    // With the keys in and the box unopened, plan.keys equals the last visible level, so the list
    // scrolls to the end where the box is. Otherwise it returns to the level just passed, if that
    // belongs to this restaurant.
    if (plan.keys == plan.visible && !plan.boxOpened) StartScroll(EventMapPlan::ScrollPos(plan.keys, static_cast<int>(activeLvlContainer.size())));
    else if (last && last->chapter == eventResId) StartScroll(EventMapPlan::ScrollPos(last->id, static_cast<int>(activeLvlContainer.size())));
}

// Rebuilds from scratch: old rows, the selection and Play go first, so nothing refers to a
// destroyed button. Without the container or the row template the map stays empty.
void EventLevelSelectorController::Build(int chapter) {
    for (auto it = activeLvlContainer.rbegin(); it != activeLvlContainer.rend(); ++it)
        if (auto* row = it->get()) engine::Destroy(row);
    activeLvlContainer.clear();
    currentLevelBtn = {};
    if (auto* p = playBtn.get()) p->SetActive(false);
    auto* events = EventDataController::Instance.get();
    if (!events || !levelContainer || !levelContainerTemplate) return;
    const EventMapPlan::Plan plan = EventMapPlan::Make(*events, chapter);
    focusLevelIndex = plan.focus;
    for (size_t r = 0; r < plan.rows.size(); ++r) {
        engine::GameObject* row = engine::Instantiate(levelContainerTemplate, levelContainer->gameObject());
        if (!row) continue;
        // Rows hang downward 227 apart, the third at -454. EventMapPlan::ScrollPos uses the same
        // spacing, so the two must change together.
        if (auto* rt = row->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, -227.0f * static_cast<float>(r)});
        const auto& ids = plan.rows[r];
        for (int slot = 0; slot < 3; ++slot) {
            // The names Level1 to Level3 are those given by the row template in EventMapBuilder;
            // renaming them there would leave the slots unfilled.
            engine::GameObject* b = row->Find("Level" + std::to_string(slot + 1));
            auto* btn = b ? b->GetComponent<EventLevelBtnController>() : nullptr;
            if (!btn) continue;
            if (slot < static_cast<int>(ids.size())) btn->Init(chapter, ids[static_cast<size_t>(slot)]);
            else b->SetActive(false);
        }
        const bool lastRow = r + 1 == plan.rows.size();
        if (lastRow && plan.box && keyBoxTemplate) {
            // The box takes the place of the first unused button. Levels 4 and 5 in the last row
            // put it at Level3, and an empty row puts it at Level1.
            engine::GameObject* place = row->Find("Level" + std::to_string(std::min<size_t>(ids.size(), 2) + 1));
            engine::GameObject* box = engine::Instantiate(keyBoxTemplate, row);
            if (box && place)
                if (auto* rt = box->GetComponent<engine::RectTransform>(); rt && place->GetComponent<engine::RectTransform>())
                    rt->SetAnchoredPosition(place->GetComponent<engine::RectTransform>()->anchoredPosition());
        }
        activeLvlContainer.emplace_back(row);
    }
}

// The state counts finished sub-levels and also picks the tier whose goal, limit and condition are
// shown. State 1 marks one sub-level done and reads entry 1 of each list; states above 2 stay on
// entry 2.
void EventLevelSelectorController::OnSelectLevel(EventLevelBtnController* levelBtn) {
    if (!levelBtn) return;
    auto* events = EventDataController::Instance.get();
    auto data = LevelDataController::GetEventLevelData(levelBtn->chapter, levelBtn->index);
    const int state = events ? events->GetLevelState(levelBtn->chapter, levelBtn->index) : 0;
    if (data) {
        const size_t tier = static_cast<size_t>(std::clamp(state, 0, 2));
        for (size_t i = 0; i < subLevelBtns.size(); ++i)
            if (auto* s = subLevelBtns[i].get()) s->sprite = i < static_cast<size_t>(state) ? "sublevel_done" : "sublevel_todo";
        // Types count from one while the sprite lists count from zero: objective type 2 reads
        // index 1, "goal_heart".
        if (auto* icon = objectiveIcon.get()) icon->sprite = SpriteAt(objectiveSprites, At(data->objectiveType, tier) - 1);
        if (auto* t = objectiveText.get()) t->text = std::to_string(At(data->objective, tier));
        if (auto* icon = limitIcon.get()) icon->sprite = SpriteAt(limitSprites, At(data->limitType, tier) - 1);
        if (auto* icon = conditionIcon.get()) {
            const int type = At(data->conditionType, tier);
            // Type 0 means no condition and hides the icon, as does a type beyond the sprite list.
            icon->gameObject()->SetActive(type > 0 && type <= static_cast<int>(conditionSprites.size()));
            if (type > 0) icon->sprite = SpriteAt(conditionSprites, type - 1);
        }
    }
    if (auto* old = currentLevelBtn.get()) {
        // The callback is skipped when the same button is chosen again, since the level has not
        // changed.
        if (old != levelBtn && onSelectLevelChange) onSelectLevelChange();
        old->OnLostFocus();
    }
    currentLevelBtn = engine::Ref<EventLevelBtnController>(levelBtn);
    if (auto* p = playBtn.get()) {
        // Play shows only at state 0, so a level with progress can be looked at but not started
        // from here.
        p->SetActive(state == 0);
        if (state == 0) {
            // Scale goes back to one first, so quick taps do not start a punch from a button still
            // enlarged by the previous one.
            p->transform().localScale = engine::Vec3::One();
            engine::Tweens::PunchScale(p, {0.2f, 0.2f, 0}, 0.3f, 4);
        }
    }
    // A scroll already under way keeps its target, so a selection made meanwhile does not redirect
    // it.
    if (!isScrollDirty) StartScroll(EventMapPlan::ScrollPos(levelBtn->index, static_cast<int>(activeLvlContainer.size())));
    if (auto* bus = MessageManager::instance())
        bus->SendMessage(Message(CookingMessageType::OnOpenLevelSelect, std::vector<MessageValue>{levelBtn->chapter, levelBtn->index}));
}

void EventLevelSelectorController::StartScroll(int target) {
    targetScrollValue = target;
    isScrollDirty = true;
}

void EventLevelSelectorController::Update() {
    if (!isScrollDirty) return;
    auto* c = levelContainer.get();
    if (!c) {
        isScrollDirty = false;
        return;
    }
    const float y = c->anchoredPosition().y;
    // The target is an offset from the recorded top, so 0 always means the first row at rest.
    // Within 20 pixels the scroll counts as finished and Play works again.
    const float d = contentTop_ + static_cast<float>(targetScrollValue) - y;
    if (std::fabs(d) <= 20.0f) {
        isScrollDirty = false;
        return;
    }
    // Speed is twice the remaining distance per second, but at least 500. At 600 pixels away it is
    // 1200 per second, or 20 in a sixtieth of a second; the minimum keeps the end from crawling.
    const float step = std::copysign(std::max(2.0f * std::fabs(d), 500.0f) * engine::Time::deltaTime(), d);
    // After a long frame the step can exceed the distance; it is then cut to land on the target,
    // which avoids swinging back and forth around it.
    c->SetAnchoredPosition({c->anchoredPosition().x, std::fabs(step) > std::fabs(d) ? y + d : y + step});
}

void EventLevelSelectorController::OnClickOpenLevelBox() {
    auto* events = EventDataController::Instance.get();
    if (!events) return;
    const int chapter = events->currentChapter;
    if (auto* p = levelSelectPanel.get()) p->SetActive(true);
    const EventMapPlan::Plan plan = EventMapPlan::Make(*events, chapter);
    const EventMapPlan::Reward reward = EventMapPlan::BoxReward(plan.h);
    // The map moves on to the next stage once the box is opened.
    engine::Ref<EventLevelSelectorController> self(this);
    // Holds a Ref and copies rather than the plan or this, because the popup may call it after the
    // map is gone. It does nothing on the last stage, where there is no further stage to show.
    auto moveOn = [self, chapter, lastStage = plan.lastStage] {
        auto* s = self.get();
        auto* ev = EventDataController::Instance.get();
        if (!s || !ev || lastStage || !s->gameObject()->activeInHierarchy()) return;
        // Build makes a new plan, which reaches the next stage only if the box is already marked
        // as opened. The focus and scroll then go to the next level to play.
        s->Build(chapter);
        s->focusLevelIndex = ev->GetNextLevel(chapter);
        s->StartScroll(EventMapPlan::ScrollPos(s->focusLevelIndex, static_cast<int>(s->activeLvlContainer.size())));
    };
    // A stage without a reward gets no popup, so the branch below marks the box itself; otherwise
    // the map could not move on.
    auto* panel = reward.Empty() ? nullptr : LiveEventLinks::RewardPanel();
    if (panel) {
        panel->Init(reward.gold, reward.ruby, reward.minutes, reward.itemIds, reward.itemAmounts, false, "", moveOn);
        // The box counts as opened when its reward is granted, in the same save: leaving the map
        // with the popup open leaves the box to open again, and an opened box pays once.
        const int progress = plan.R;
        // The progress index is fixed when the box is tapped, so the grant marks that stage's box
        // even if progress changes while the popup is open.
        panel->onGrant = [chapter, progress] {
            if (EventDataController::HasRestaurantRewarded(chapter, progress)) return false;
            EventDataController::SetRestaurantRewarded(chapter, progress);
            return true;
        };
    } else {
        if (reward.Empty()) engine::Log::Info("Event map: the box of level {} holds no reward", plan.h);
        // Mark, save, then rebuild: moveOn before the mark would draw the same stage again.
        EventDataController::SetRestaurantRewarded(chapter, plan.R);
        if (auto* data = DataController::Instance.get()) data->SaveData();
        moveOn();
    }
}

void EventLevelSelectorController::OnClickPlay() {
    // Two taps in a row would otherwise start two routines and charge twice. StartLevel must
    // release both flags on each way out, or Play stays dead.
    if (isClick || isScrollDirty || isLockUI) return;
    isClick = isLockUI = true;
    if (auto* p = playBtn.get()) {
        engine::Tweens::PunchScale(p, {0.2f, 0.2f, 0}, 0.3f, 4);
        if (tapParticle) {
            engine::GameObject* fx = engine::Instantiate(tapParticle, p);
            if (fx) engine::Destroy(fx, 1.0f);
        }
    }
    StartRoutine(StartLevel());
}

engine::Routine EventLevelSelectorController::StartLevel() {
    auto* store = LevelDataController::instance.get();
    auto* events = EventDataController::Instance.get();
    const int chapter = store && store->currentLevel ? store->currentLevel->chapter : eventResId;
    // The regular "current_level" progress and its user property stay the regular map's: an event
    // level is not a step of the main road.
    platform::Services::analytics().LogEvent(EventName(chapter), {{"action", "play"}});
    co_await engine::WaitForSeconds(1.0f);
    auto* dc = DataController::Instance.get();
    // The selection is checked after the one-second wait, as it may have changed meanwhile.
    if (!store || !events || !dc || !store->currentLevel) {
        engine::Log::Warning("Event map: no level selected to start");
        isClick = isLockUI = false;
        co_return;
    }
    // Cleared so that a return without a win does not make Init scroll to an earlier passed level.
    store->lastestPassedLevel.reset();
    store->collectedGold = 0;
    // The scene is looked up before energy and items are taken, so a restaurant without one costs
    // the player nothing.
    const auto scene = events->GetGamePlayScene(chapter);
    if (!scene) {
        engine::Log::Warning("Event map: restaurant {} has no scene", chapter);
        isClick = isLockUI = false;
        co_return;
    }
    if (!dc->IsUnlimitedEnergy()) {
        if (dc->Energy() <= 0) {
            if (auto* energy = engine::FindObjectOfType<EnergyController>()) energy->OpenBuyEnergyPanel();
            isClick = isLockUI = false;
            co_return;
        }
        dc->SetEnergy(dc->Energy() - 1);
    }
    const auto& seams = LevelSeams::Get();
    for (int id : store->items) {
        dc->UseItem(id, 1);
        if (seams.logResourceSpend) seams.logResourceSpend(dc->GetMaxPassedLevelToInt(), dc->GetItemName(id), "event_selector", 1);
    }
    // Saved before the scene changes, so the energy and items spent are kept.
    dc->SaveData();
    if (auto* sc = SceneController::Instance()) sc->LoadScene(*scene, true, false);
    else engine::Log::Warning("Event map: no scene controller");
    isClick = isLockUI = false;
}

void EventLevelSelectorController::OnHide() {
    // A second call while closing stops here, which keeps the UI stack at one pop for each
    // opening.
    if (!open_) return;
    open_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    engine::Ref<EventLevelSelectorController> self(this);
    HideSteps steps;
    steps.after = [self] {
        auto* m = self.get();
        if (!m) return;
        for (auto it = m->activeLvlContainer.rbegin(); it != m->activeLvlContainer.rend(); ++it)
            if (auto* row = it->get()) engine::Destroy(row);
        m->activeLvlContainer.clear();
        if (auto* p = m->levelSelectPanel.get()) p->SetActive(false);
    };
    // The map's object stays: only its panel hides.
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Disappear");
    // The lambda captures nothing and takes the steps by value. A coroutine keeps its parameters
    // in its own frame, whereas captures would die with this temporary lambda at the first wait.
    StartRoutine([](HideSteps s) -> engine::Routine {
        co_await engine::WaitForSeconds(s.delay);
        if (s.after) s.after();
    }(steps));
}

}  // namespace jambry
