/*
 * Decides which levels of a restaurant the map shows, builds and scrolls the rows, and starts the
 * chosen level. Locks splits a chapter into stages; PlanMap turns them and the granted keys into
 * rows, Init builds those, and a full key box calls OnClickOpenLevelBox to add the next stage or
 * finish the restaurant. The level on show is the store's currentLevel, which a button loads
 * before it calls OnSelectLevel and which the play path reads. Play may pass through the booster
 * panel and ends in DelayLoadLevel, which checks scene and energy, spends, and changes the scene.
 */
#include "hub/map/LevelSelectorController.h"

#include "core/DataController.h"
#include "core/EnergyController.h"
#include "core/LevelDataController.h"
#include "core/Message.h"
#include "core/MessageManager.h"
#include "core/PlayerClassifyController.h"
#include "core/PopupLinks.h"
#include "core/RestaurantData.h"
#include "core/SceneController.h"
#include "core/ServiceLinks.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/HubLinks.h"
#include "hub/MainMenuController.h"
#include "hub/map/KeyBoxBtnController.h"
#include "hub/map/LevelBtnController.h"
#include "kitchen/LevelSeams.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace jambry {

namespace {

engine::Ref<LevelSelectorController> g_selector;

LevelDataController* Levels() { return LevelDataController::instance.get(); }

std::optional<LevelData> Definition(int chapter, int id) {
    if (auto* store = Levels()) return store->GetLevelData(chapter, id);
    return LevelDataController::ReadLevel(chapter, id);
}

// A sprite from a list by index, or empty (with a log line) when the list has no such entry.
std::string SpriteAt(const std::vector<std::string>& list, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return list[static_cast<std::size_t>(index)];
    engine::Log::Warning("Level map: no {} sprite {}", what, index);
    return {};
}

}  // namespace

LevelSelectorController* LevelSelectorController::Instance() {
    // Looked up again when the cached selector is gone, for instance after a scene change; null
    // where the scene has none.
    if (auto* s = g_selector.get()) return s;
    auto* found = engine::FindObjectOfType<LevelSelectorController>();
    if (found) g_selector = found;
    return found;
}

// ---------------------------------------------------------------- rules

std::vector<int> LevelSelectorController::Locks(int chapter) {
    // Each entry is the last level of a stage, and the entries must rise, as StageEnd takes the
    // first that fits. Without a list the whole restaurant is one stage; without data that stage
    // ends at 10.
    auto* dc = Data();
    const RestaurantData* r = dc ? dc->GetRestaurantById(chapter) : nullptr;
    if (r && !r->levelProgressLock.empty()) return r->levelProgressLock;
    return {dc ? dc->GetTotalLevelsPerRestaurant(chapter) : 10};
}

int LevelSelectorController::StageEnd(const std::vector<int>& locks, int highest) {
    // Ends 10, 20, 30: highest 10 gives 10, 11 gives 20, and 35, past them all, gives 30. An empty
    // list gives 0.
    for (int e : locks)
        if (e >= highest) return e;
    return locks.empty() ? 0 : locks.back();
}

int LevelSelectorController::NextStageEnd(const std::vector<int>& locks, int stageEnd) {
    // With the same ends, 10 gives 20, and 30 gives itself, so the last stage stays the goal. An
    // end not in the list falls to the last one.
    for (std::size_t i = 0; i < locks.size(); ++i)
        if (locks[i] == stageEnd) return i + 1 < locks.size() ? locks[i + 1] : locks.back();
    return locks.empty() ? stageEnd : locks.back();
}

int LevelSelectorController::KeysGranted(int chapter, int upTo) {
    auto* dc = Data();
    if (!dc) return 0;
    int keys = 0;
    // A level grants its key once its state reaches the definition's key value: key 2 is granted
    // at state 2 or 3. A level without a definition grants none. Callers take a stage as complete
    // when the result equals its end.
    for (int id = 1; id <= upTo; ++id) {
        auto def = Definition(chapter, id);
        if (def && dc->GetLevelState(chapter, id) >= def->key) ++keys;
    }
    return keys;
}

LevelSelectorController::MapPlan LevelSelectorController::PlanMap(int chapter) {
    MapPlan plan;
    auto* dc = Data();
    if (!dc) return plan;
    const auto locks = Locks(chapter);
    const int highest = dc->GetHighestLevel(chapter);
    plan.stageEnd = StageEnd(locks, highest);
    const int nextEntry = NextStageEnd(locks, plan.stageEnd);
    plan.keys = KeysGranted(chapter, plan.stageEnd);
    const auto& last = Levels() ? Levels()->lastestPassedLevel : std::optional<LevelData>{};
    // Whether the last win itself brought the level to its key. The stage then stays closed on the
    // map, so the box is still there to catch that key and be opened by a tap.
    const bool lastJustGranted = last && last->chapter == chapter && dc->GetLevelState(chapter, last->id) == last->key;
    // Stage ends 10 and 20, highest 10, all 10 keys: 20 levels show, or 10 while the last win is
    // waiting.
    plan.visible = (plan.keys == plan.stageEnd && !lastJustGranted) ? nextEntry : plan.stageEnd;
    const bool rewarded = dc->HasRestaurantRewarded(chapter);
    // Rows of three. For 20 levels the row from 19 has 20 - 19 = 1, so it holds 19 and 20 and has
    // room for the box. For 12 the row from 10 has 12 - 10 = 2 and is full, so no row carries a
    // box yet.
    for (int first = 1; first <= plan.visible; first += 3) {
        std::vector<int> row;
        bool box = false;
        if (plan.visible - first >= 2) {
            row = {first, first + 1, first + 2};
        } else {
            for (int id = first; id <= plan.visible; ++id) row.push_back(id);
            box = !rewarded;
        }
        plan.rows.push_back(std::move(row));
        plan.rowHasBox.push_back(box);
    }
    const bool lastHasBox = !plan.rowHasBox.empty() && plan.rowHasBox.back();
    // A full last row sends the box to an empty row of its own. A rewarded restaurant goes without
    // a box, unless some visible level still lacks its key.
    if (!lastHasBox) {
        const int keysVisible = KeysGranted(chapter, plan.visible);
        if (keysVisible != plan.visible || !rewarded) {
            plan.rows.emplace_back();
            plan.rowHasBox.push_back(true);
        }
    }
    return plan;
}

int LevelSelectorController::GetContentScrollPos(int levelIndex) const {
    // Level 8 gives k = 7 and row 2. Levels 1 to 6 need no scroll of their own. From three rows
    // up, a level in the last two gets one shared position worked out from the row count: with 6
    // rows, level 14 lies in row 4 = 6 - 2. The rows must therefore be in activeLvlContainer
    // before the call. The result is never negative.
    const int k = levelIndex - 1;
    const int row = k / 3;
    int pos = k < 6 ? 0 : static_cast<int>(row * RowSpacing - 213);
    const int n = static_cast<int>(activeLvlContainer.size());
    if (n >= 3 && row >= n - 2) pos = static_cast<int>(n * RowSpacing - 667);
    return std::max(pos, 0);
}

// ---------------------------------------------------------------- layout

void LevelSelectorController::ClearRows() {
    for (auto it = activeLvlContainer.rbegin(); it != activeLvlContainer.rend(); ++it)
        if (auto* row = it->get()) engine::Destroy(row);
    activeLvlContainer.clear();
    // Forgets the selected button together with its row, so the next selection does not call
    // OnLostFocus on it.
    currentLevelBtn = nullptr;
}

void LevelSelectorController::Init(int chapterIn) {
    auto* dc = Data();
    if (!dc || !dc->GetRestaurantById(chapterIn)) {
        engine::Log::Warning("Level map: restaurant {} has no record; no map", chapterIn);
        return;
    }
    chapter = chapterIn;
    ClearRows();
    if (auto* panel = levelSelectPanel.get()) panel->SetActive(true);
    const MapPlan plan = PlanMap(chapter);
    focusLevelIndex = dc->GetNextLevel(chapter);
    const int focusKey = dc->GetFocusKeyLevel(chapter);
    engine::Log::Info("Init LevelSelectorController: {}, focusKeyIndex: {}, focusLevelIndex: {}, totalLevels: {}",
                      chapter, focusKey, focusLevelIndex, plan.visible);
    focusLevelIndex = std::max(focusLevelIndex, focusKey);
    // A focus level that is not shown gives way to the key level: visible 10, next 11 and focusKey
    // 8 make 11 first, then 8. Each button compares itself with this value after its pause, and
    // the matching one selects itself.
    if (focusLevelIndex > plan.visible) focusLevelIndex = std::min(focusKey, plan.visible);
    engine::GameObject* parent = levelContainer ? levelContainer->gameObject() : nullptr;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        engine::GameObject* row =
            LevelBtnContainer::Spawn(levelContainerTemplate, chapter, plan.rows[i], parent, plan.rowHasBox[i]);
        if (!row) continue;
        // Row i lies half a spacing into its band, row 2 at -2.5 spacings. OnClickOpenLevelBox
        // places the rows it adds by the same rule.
        if (auto* rt = row->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition({0, -RowSpacing * static_cast<float>(i) - RowSpacing / 2});
        activeLvlContainer.emplace_back(row);
    }
    if (auto* content = levelContainer.get())
        content->sizeDelta.y = RowSpacing * static_cast<float>(plan.rows.size()) + 240;
    const auto& last = Levels() ? Levels()->lastestPassedLevel : std::optional<LevelData>{};
    const int keysVisible = KeysGranted(chapter, plan.visible);
    // All visible keys in hand but no reward yet: scroll to the end, where the box is. Otherwise
    // go to the level just won. With neither, the focused button starts the scroll when it selects
    // itself.
    if (keysVisible == plan.visible && !dc->HasRestaurantRewarded(chapter))
        StartScroll(GetContentScrollPos(plan.visible));
    else if (last && last->chapter == chapter)
        StartScroll(GetContentScrollPos(last->id));
}

void LevelSelectorController::HidePanel() {
    if (auto* panel = levelSelectPanel.get()) panel->SetActive(false);
    // Rows stay while a scroll is running; a later Init or HidePanel clears them.
    if (!isScrollDirty) ClearRows();
}

void LevelSelectorController::OnSelectLevel(LevelBtnController* levelBtn) {
    auto* store = Levels();
    auto* dc = Data();
    if (!store || !store->currentLevel || !dc || !levelBtn) return;
    const LevelData data = *store->currentLevel;
    const int state = dc->GetLevelState(data.chapter, data.id);
    // State 1 with key 2: marker 0 is done, marker 1 carries the key, and the key object shows
    // because the key is one state away, 2 = 1 + 1.
    for (std::size_t i = 0; i < subLevelBtns.size(); ++i)
        if (auto* sub = subLevelBtns[i].get())
            sub->Init(static_cast<int>(i) < state, static_cast<int>(i) + 1 == data.key);
    if (auto* k = keyobj.get()) k->SetActive(data.key == state + 1);
    if (auto* icon = objectiveIcon.get()) icon->sprite = SpriteAt(objectiveSprites, data.ObjectiveType() - 1, "goal");
    if (auto* t = objectiveText.get()) t->text = std::to_string(data.Objective());
    if (auto* icon = limitIcon.get()) icon->sprite = SpriteAt(limitSprites, data.LimitType() - 1, "limit");
    if (auto* t = limitText.get()) t->text = data.LimitType() > 0 ? std::to_string(data.Limit()) : std::string();
    if (auto* icon = conditionIcon.get()) {
        const int type = data.ConditionType();
        icon->gameObject()->SetActive(type > 0 && type <= static_cast<int>(conditionSprites.size()));
        if (type > 0) icon->sprite = SpriteAt(conditionSprites, type - 1, "condition");
    }
    // The link fires only for a change of button, but OnLostFocus runs for the same one too, so
    // the button can turn its frame on only after this call returns.
    if (auto* current = currentLevelBtn.get()) {
        if (current != levelBtn && HubLinks::onSelectLevelChange) HubLinks::onSelectLevelChange();
        current->OnLostFocus();
    }
    currentLevelBtn = levelBtn;
    ShowDetailLevel(data.chapter, data.id);
    // A scroll already under way wins, so a button that selects itself after Init does not pull
    // the map away from the box or the level just won.
    if (!isScrollDirty) StartScroll(GetContentScrollPos(levelBtn->index));
    if (auto* bus = MessageManager::instance())
        bus->SendMessage(Message(CookingMessageType::OnOpenLevelSelect, {data.chapter, data.id}));
}

void LevelSelectorController::ShowDetailLevel(int chapterIn, int id) {
    auto* dc = Data();
    auto* store = Levels();
    if (!dc) return;
    // The experience comes from currentLevel, not from the arguments, so the level must be loaded
    // in the store first.
    if (auto* t = expText.get())
        t->text = store && store->currentLevel ? std::to_string(store->currentLevel->GetRewardExperience()) : "0";
    const int state = dc->GetLevelState(chapterIn, id);
    auto* pc = PlayerClassifyController::Instance.get();
    const bool gacha = pc && pc->gachaPanelConfig.isActive;
    // With gacha active, state 1 shows the first ticket, state 2 both, and other states none.
    if (auto* t = ticket1.get()) t->SetActive((state == 1 || state == 2) && gacha);
    if (auto* t = ticket2.get()) t->SetActive(state == 2 && gacha);
    const bool isExtra = dc->ExtraJobData.IsExtraJob(chapterIn, id);
    auto show = [](const engine::Ref<engine::GameObject>& o, bool on) {
        if (auto* g = o.get()) g->SetActive(on);
    };
    // At state 3 a level is offered only as an extra job; without one, the notice replaces the
    // play button and the details. Any other state gets the plain play button.
    if (state == 3 && isExtra) {
        show(playBtn, true);
        show(extraJob, true);
        show(detailLevel, true);
        show(notify, false);
    } else if (state != 3) {
        show(playBtnWithAds, false);
        show(playBtn, true);
        show(notify, false);
        show(detailLevel, true);
        show(extraJob, false);
    } else {
        show(playBtn, false);
        show(playBtnWithAds, false);
        show(notify, true);
        show(detailLevel, false);
        show(extraJob, false);
    }
}

LevelBtnController* LevelSelectorController::GetLevelBtn(int chapterIn, int id) const {
    for (const auto& rowRef : activeLvlContainer) {
        auto* row = rowRef.get();
        auto* container = row ? row->GetComponent<LevelBtnContainer>() : nullptr;
        if (auto* btn = container ? container->GetLevelBtn(chapterIn, id) : nullptr) return btn;
    }
    return nullptr;
}

KeyBoxBtnController* LevelSelectorController::KeyBox() const {
    for (const auto& rowRef : activeLvlContainer)
        if (auto* row = rowRef.get())
            if (auto* box = row->GetComponentInChildren<KeyBoxBtnController>()) return box;
    return nullptr;
}

void LevelSelectorController::FocusBoxKey() {
    // 4 rows give level 11, whose row is 10 / 3 = 3, the last one, so the scroll finds the box
    // even in a row without levels.
    StartScroll(GetContentScrollPos(static_cast<int>(activeLvlContainer.size()) * 3 - 1));
}

void LevelSelectorController::FocusCurrentLevel() {
    if (auto* dc = Data()) StartScroll(GetContentScrollPos(dc->GetFocusKeyLevel(dc->currentChapter)));
}

void LevelSelectorController::FocusLevel(int level) { StartScroll(GetContentScrollPos(level)); }

void LevelSelectorController::StartScroll(int target) {
    targetScrollValue = target;
    isScrollDirty = true;
}

float LevelSelectorController::ContentY() const {
    auto* c = levelContainer.get();
    return c ? c->anchoredPosition().y : 0;
}

void LevelSelectorController::Update() {
    if (!isScrollDirty) return;
    auto* c = levelContainer.get();
    if (!c) {
        isScrollDirty = false;
        return;
    }
    const engine::Vec2 pos = c->anchoredPosition();
    const float d = static_cast<float>(targetScrollValue) - pos.y;
    // Within 20 units counts as arrived, and the content is left there, not moved onto the target.
    // Clearing the flag lets HidePanel drop the rows and a selection scroll the map again.
    if (std::fabs(d) <= 20) {
        isScrollDirty = false;
        return;
    }
    // Twice the distance per second but at least 600: content 1000 away moves at 2000 per second,
    // and from 300 inwards at 600. The step is capped by the distance, so a long frame cannot
    // overshoot.
    const float speed = std::max(2 * std::fabs(d), 600.0f) * engine::Time::deltaTime();
    const float step = std::min(speed, std::fabs(d));
    c->SetAnchoredPosition({pos.x, pos.y + (d > 0 ? step : -step)});
}

// ---------------------------------------------------------------- stage reveal and find

void LevelSelectorController::OnClickOpenLevelBox() {
    auto* dc = Data();
    if (!dc) return;
    const int ch = dc->currentChapter;
    if (auto* panel = levelSelectPanel.get()) panel->SetActive(true);
    const auto locks = Locks(ch);
    const int entry = StageEnd(locks, dc->GetHighestLevel(ch));
    // No stage follows this one: the hub completes the restaurant, and the rows stay as they are.
    if (!locks.empty() && entry == locks.back()) {
        if (auto* menu = MainMenuController::Instance()) menu->DelayUnlockAndCollectReward();
        else engine::Log::Warning("Level map: no hub to complete restaurant {}", ch);
        return;
    }
    const int count = NextStageEnd(locks, entry);
    const int keys = KeysGranted(ch, count);
    const int n = static_cast<int>(activeLvlContainer.size());
    engine::GameObject* parent = levelContainer ? levelContainer->gameObject() : nullptr;
    bool lastFull = false;
    int rows = 0;
    // Existing rows are filled again and only missing ones are spawned. From 10 to 20 levels,
    // first = 10 is row 10 / 3 = 3, which held level 10 and the box and now holds 10 to 12; rows 4
    // to 6 are new, the last with 19, 20 and a box. A row that held only the box gets levels the
    // same way.
    for (int first = 1; first <= count; first += 3) {
        std::vector<int> levels;
        bool box = false;
        if (count - first < 2) {
            for (int id = first; id <= count; ++id) levels.push_back(id);
            box = true;
        } else {
            levels = {first, first + 1, first + 2};
        }
        lastFull = !box;
        const int r = first / 3;
        if (r < n) {
            auto* row = activeLvlContainer[static_cast<std::size_t>(r)].get();
            if (auto* container = row ? row->GetComponent<LevelBtnContainer>() : nullptr)
                container->Init(ch, levels, box);
        } else if (auto* row = LevelBtnContainer::Spawn(levelContainerTemplate, ch, levels, parent, box)) {
            if (auto* rt = row->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition({0, -RowSpacing * static_cast<float>(activeLvlContainer.size()) - RowSpacing / 2});
            activeLvlContainer.emplace_back(row);
        }
        ++rows;
    }
    // A stage end divisible by three, such as 21, leaves no free slot, so the box gets its own
    // row.
    if (lastFull && keys != count) {
        if (auto* row = LevelBtnContainer::Spawn(levelContainerTemplate, ch, {}, parent, true)) {
            if (auto* rt = row->GetComponent<engine::RectTransform>())
                rt->SetAnchoredPosition({0, -RowSpacing * static_cast<float>(activeLvlContainer.size()) - RowSpacing / 2});
            activeLvlContainer.emplace_back(row);
        }
    }
    if (auto* content = levelContainer.get())
        content->sizeDelta.y = RowSpacing * static_cast<float>(activeLvlContainer.size()) + 240;
    focusLevelIndex = dc->GetNextLevel(ch);
    StartScroll(GetContentScrollPos(focusLevelIndex));
}

void LevelSelectorController::OnFindExtraJob() {
    auto* dc = Data();
    if (!dc) return;
    const int ch = dc->currentChapter;
    const int highest = dc->GetHighestLevel(ch);
    const int x = dc->ExtraJobData.GetExtraJobId(ch);
    // When the extra job is not reached yet or its state is past 3, the map goes to the key level
    // instead. If that has no button, the box is tapped, which shows the key panel or opens it.
    if (highest < x || dc->GetLevelState(ch, x) > 3) {
        FocusCurrentLevel();
        if (auto* btn = GetLevelBtn(ch, dc->GetFocusKeyLevel(ch))) btn->OnSelectLevel();
        else if (auto* box = KeyBox()) box->OnClickBox();
        return;
    }
    StartScroll(GetContentScrollPos(x));
    if (auto* btn = GetLevelBtn(ch, x)) btn->OnSelectLevel();
}

// ---------------------------------------------------------------- level start

bool LevelSelectorController::ManageLoseLevel() const {
    auto* dc = Data();
    auto* store = Levels();
    if (!dc || !store || !store->currentLevel) return false;
    const auto& l = *store->currentLevel;
    // The state is part of the key, so a loss on 2-14 at state 1, stored as "2-14-1", no longer
    // counts once the state is 2.
    const std::string key = fmt::format("{}-{}-{}", l.chapter, l.id, dc->GetLevelState(l.chapter, l.id));
    const auto& lost = dc->gameData.levelLosed;
    return std::find(lost.begin(), lost.end(), key) != lost.end();
}

std::vector<int> LevelSelectorController::GetItemCanRandom() const {
    std::vector<int> out;
    auto* dc = Data();
    auto* store = Levels();
    if (!dc) return out;
    for (int id : {100000, 110000, 120000, 130000})
        if (dc->IsItemUnlocked(id) && !(store && store->CheckItemActive(id))) out.push_back(id);
    return out;
}

void LevelSelectorController::NewOnClickPlay() {
    auto* dc = Data();
    auto* store = Levels();
    if (!dc || !store || !store->currentLevel) return;
    const auto& l = *store->currentLevel;
    const auto& seams = LevelSeams::Get();
    // Two cases lead to the booster panel: a free booster level with an ad ready and fewer than
    // four items in the store, or a level lost at this state while some unlocked booster is not
    // yet active. With no panel linked, play starts directly.
    const bool free = dc->freeBoostLevelData.IsFreeBoostLevel(l.chapter, l.id) && seams.canShowAds &&
                      seams.canShowAds("freeBooster") && store->items.size() < 4;
    const bool lost = ManageLoseLevel() && !GetItemCanRandom().empty();
    if ((free || lost) && HubLinks::openBoostPanel) OnclickUseBoosts();
    else OnClickPlay();
}

void LevelSelectorController::OnclickUseBoosts() {
    engine::GameObject* parent = engine::GameObject::FindByName("CanvasCamera");
    if (!HubLinks::openBoostPanel) {
        engine::Log::Info("Level map: no boost panel in this scene; playing at once");
        OnClickPlay();
        return;
    }
    HubLinks::openBoostPanel(parent);
}

void LevelSelectorController::OnClickPlay() {
    // isClick holds for 0.6 s, longer than the 0.1 s before DelayLoadLevel acts, so the second tap
    // of a double tap is dropped and starts no other load.
    if (isClick) return;
    auto* store = Levels();
    if (!store || !store->currentLevel) {
        engine::Log::Warning("Level map: play without a selected level");
        return;
    }
    isClick = true;
    if (tapParticle && playBtn) {
        engine::Vec3 at = playBtn->transform().position();
        at.z -= 1;
        if (auto* fx = engine::Instantiate(tapParticle, at, playBtn->parent())) engine::Destroy(fx, 1);
    }
    const LevelData data = *store->currentLevel;
    // One number per level, 40 for 1-40 and 125 for 2-25, so replaying an early level never lowers
    // the stored mark. The order holds while level ids stay within 100.
    const int n = (data.chapter - 1) * 100 + data.id;
    if (engine::PlayerPrefs::GetInt("current_level", 0) < n) {
        engine::PlayerPrefs::SetInt("current_level", n);
        platform::Services::analytics().SetUserProperty("current_level", fmt::format("{}_{}", data.chapter, data.id));
    }
    if (auto* dc = Data()) {
        const int state = dc->GetLevelState(data.chapter, data.id);
        if (ServiceLinks::adjustLogLevel && state == 0 && data.chapter == 1) {
            if (data.id == 7) ServiceLinks::adjustLogLevel("804259");
            if (data.id == 15) ServiceLinks::adjustLogLevel("m2kqhx");
        }
    }
    StartRoutine(DelayLoadLevel());
    StartRoutine(IEDelayClick());
}

engine::Routine LevelSelectorController::IEDelayClick() {
    co_await engine::WaitForSeconds(0.6f);
    isClick = false;
}

constexpr int kPudding = 101000;  // the booster level 2-25 gives once

std::string LevelSelectorController::FirstPlayScene(int chapterIn, int id) {
    struct Row { int chapter, level; const char* scene; };
    static const Row rows[] = {
        {1, 2, "Restaurant1_1"},   {1, 3, "Restaurant1_2"},   {2, 1, "Restaurant2_1"},   {2, 5, "Restaurant2_2"},
        {2, 25, "Restaurant2_3"},  {3, 1, "Restaurant3_1"},   {3, 8, "Restaurant3_2"},   {3, 30, "Restaurant3_3"},
        {4, 1, "Restaurant4_1"},   {4, 5, "Restaurant4_2"},   {5, 1, "Restaurant5_1"},   {5, 8, "Restaurant5_2"},
        {6, 1, "Restaurant6_1"},   {7, 1, "Restaurant7_1"},   {7, 5, "Restaurant7_2"},   {7, 15, "Restaurant7_3"},
        {8, 1, "Restaurant8_1"},   {8, 3, "Restaurant8_2"},   {8, 10, "Restaurant8_3"},  {8, 18, "Restaurant8_4"},
        {9, 1, "Restaurant9_1"},   {9, 5, "Restaurant9_2"},   {9, 11, "Restaurant9_3"},  {10, 1, "Restaurant10_1"},
        {10, 3, "Restaurant10_2"}, {10, 9, "Restaurant10_3"}, {11, 1, "Restaurant11_1"}, {11, 3, "Restaurant11_2"},
        {12, 1, "Restaurant12_1"}, {12, 5, "Restaurant12_2"}, {12, 18, "Restaurant12_3"}, {13, 1, "Restaurant13_1"},
        {14, 1, "Restaurant14_1"},
    };
    auto* dc = Data();
    std::string scene;
    if (dc)
        if (auto s = dc->GetGamePlayScene(chapterIn)) scene = *s;
    const int state = dc ? dc->GetLevelState(chapterIn, id) : 0;
    // Level 2-25 has its scripted scene only while its free pudding gift waits.
    const bool puddingGiftTaken = dc && dc->HasClaimFree(kPudding);
    // Only state 0 looks at the table: 3-8 gives Restaurant3_2 at state 0 and the restaurant's own
    // scene at state 1. The result is empty if the data names no scene, which the caller must
    // check.
    if (state == 0)
        for (const auto& r : rows)
            if (r.chapter == chapterIn && r.level == id && !(r.chapter == 2 && r.level == 25 && puddingGiftTaken)) {
                // A first-play scene that is not built plays in the restaurant's own scene.
                if (engine::SceneManager::IsRegistered(r.scene)) scene = r.scene;
                else engine::Log::Info("Level map: first-play scene {} is not built; {} plays level {}-{}", r.scene, scene,
                                       chapterIn, id);
            }
    return scene;
}

engine::Routine LevelSelectorController::DelayLoadLevel() {
    co_await engine::WaitForSeconds(0.1f);
    auto* dc = Data();
    auto* store = Levels();
    if (!dc || !store || !store->currentLevel) co_return;
    const LevelData data = *store->currentLevel;
    store->lastestPassedLevel.reset();
    store->collectedGold = 0;
    // Asked before the gift below is claimed, as the claim would rule out the scripted scene of
    // 2-25.
    std::string scene = FirstPlayScene(data.chapter, data.id);
    const int state = dc->GetLevelState(data.chapter, data.id);
    if (data.chapter == 2 && data.id == 25 && state == 0 && !dc->HasClaimFree(kPudding)) {
        // The gift waits until the level can be paid for: without energy nothing is claimed and
        // the next try offers it again. The items and the claim are saved together.
        if (dc->IsUnlimitedEnergy() || dc->Energy() >= 1) {
            dc->AddItem(kPudding, 3);
            if (PopupLinks::logResourceEarn)
                PopupLinks::logResourceEarn(dc->GetMaxPassedLevelToInt(), dc->GetItemName(kPudding), "level_selector", 3);
            dc->ClaimFree(kPudding);
            dc->SaveData();
        }
        if (engine::SceneManager::IsRegistered("Restaurant2_3")) scene = "Restaurant2_3";
    }
    // Scene names from restaurant data resolve only through the registry of built scenes.
    if (scene.empty() || !engine::SceneManager::IsRegistered(scene)) {
        // This exit stands before the energy and the boosters are touched, so a level whose scene
        // cannot open costs nothing.
        engine::Log::Warning("Level map: scene \"{}\" of level {}-{} is not a built scene; not started", scene,
                             data.chapter, data.id);
        isLockUI = false;
        co_return;
    }
    if (!dc->IsUnlimitedEnergy()) {
        if (dc->Energy() < 1) {
            if (auto* energy = engine::FindObjectOfType<EnergyController>()) energy->OpenBuyEnergyPanel();
            else engine::Log::Info("Level map: no energy and no energy counter in this scene");
            isLockUI = false;
            co_return;
        }
        dc->SetEnergy(dc->Energy() - 1, /*save=*/false);  // saved below with the boosters
    }
    const auto& seams = LevelSeams::Get();
    for (int id : store->items) {
        dc->UseItem(id, 1);
        if (seams.logResourceSpend) seams.logResourceSpend(dc->GetMaxPassedLevelToInt(), dc->GetItemName(id), "level_selector", 1);
    }
    // The scene change saves the energy and boosters spent, off the frame, and opens the level only
    // once that save is on disk: a kill before finds neither spent, and no level begun.
    if (auto* scenes = SceneController::Instance()) {
        scenes->LoadScene(scene, true, false);
    } else {
        dc->SaveData();
        engine::Log::Warning("Level map: no scene controller; level {}-{} not loaded", data.chapter, data.id);
    }
    isLockUI = false;
}

}  // namespace jambry
