/*
 * Fills the rows of the level map: each row hands its levels to its buttons, hides the spare ones
 * and, when told to, adds the key box. A button sets itself up in a routine, taking its look from
 * the chapter's current level and its stars and key from the saved level state, and selects itself
 * if the selector's focus is on it. Selecting loads the level into the shared store, then tells
 * the selector, which takes the focus from the former button and fills the detail area.
 */
#include "hub/map/LevelBtnController.h"

#include "core/AudioController.h"
#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "engine/Log.h"
#include "engine/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hub/map/LevelSelectorController.h"

#include <algorithm>

namespace jambry {


// ---------------------------------------------------------------- level button

int LevelBtnController::CurrentLevel(int chapter) {
    auto* dc = Data();
    if (!dc) return 1;
    const int total = dc->GetTotalLevelsPerRestaurant(chapter);
    const int highest = dc->GetHighestLevel(chapter);
    const int next = dc->GetNextLevel(chapter);
    // With 40 levels, highest 12 and next 13 the answer is 13. When next is not beyond the
    // highest, as with 40 and 40, it is 41: no button equals that and each lies below it, so all
    // look passed. Highest 1 with next 1 gives 1, so level 1 stays current.
    const int m = std::min(total, highest);
    if (m < next) return next;
    if (m < 2) return m;
    return total + 1;
}

void LevelBtnController::Init(int chapterIn, int indexIn) { StartRoutine(DelayInit(chapterIn, indexIn)); }

engine::Routine LevelBtnController::DelayInit(int chapterIn, int indexIn) {
    gameObject()->SetActive(true);
    chapter = chapterIn;
    index = indexIn;
    if (auto* t = levelIndex.get()) t->text = std::to_string(index);
    levelSelector = LevelSelectorController::Instance();
    auto* dc = Data();
    if (!dc) co_return;
    auto* store = LevelDataController::instance.get();
    std::optional<LevelData> data = store ? store->GetLevelData(chapter, index) : LevelDataController::ReadLevel(chapter, index);
    const int current = CurrentLevel(chapter);
    int look = 0;  // passed
    if (index == current) look = 1;
    else if (index > current) look = 2;
    canInteract = look != 2;
    if (auto* cake = cakeBackground.get())
        cake->sprite = look < static_cast<int>(cakeSprites.size()) ? cakeSprites[static_cast<std::size_t>(look)] : "";
    for (std::size_t i = 0; i < starsBackground.size(); ++i) {
        auto* slot = starsBackground[i].get();
        if (!slot) continue;
        // A passed level shows all its star slots, a current or locked one just the slot at index
        // 1.
        slot->gameObject()->SetActive(look == 0 || i == 1);
        if (look < static_cast<int>(starBackgrounds.size())) slot->sprite = starBackgrounds[static_cast<std::size_t>(look)];
    }
    const int state = dc->GetLevelState(chapter, index);
    const bool extra = dc->ExtraJobData.IsExtraJob(chapter, index);
    if (auto* badge = extraJobslevel.get()) badge->SetActive(extra && state == 3);
    // The state is the number of lit stars: 2 lights the first two. An extra job at state 3 shows
    // its badge and leaves the stars as they are.
    if (!(extra && state == 3))
        for (std::size_t i = 0; i < stars.size(); ++i)
            if (auto* s = stars[i].get()) s->SetActive(static_cast<int>(i) < state);
    if (auto* f = focusFrame.get()) f->SetActive(false);
    // OnClickOpenLevelBox calls Init on the rows first and sets focusLevelIndex after, so the
    // comparison below must not run within that call; this pause puts it later.
    co_await engine::WaitForSeconds(0.1f);
    const bool granted = data && state >= data->key;
    if (auto* k = key.get()) k->SetActive(canInteract && !granted);
    if (auto* sel = levelSelector.get(); sel && index == sel->focusLevelIndex) OnSelectLevel();
}

void LevelBtnController::OnSelectLevel() {
    if (!canInteract) return;
    StartRoutine(DelayAudioPage());
    if (auto* k = key.get(); k && k->activeSelf())
        if (auto* skel = keySkeletonAnimation.get()) skel->state().SetAnimation(0, "shake", true);
    auto* store = LevelDataController::instance.get();
    // LoadLevel must come first, since the selector reads the level from the store's currentLevel.
    // The frame goes on after the selector's call, because that runs OnLostFocus on the former
    // button, which on a repeated tap is this same one.
    if (!store || !store->LoadLevel(chapter, index)) {
        engine::Log::Warning("Level map: level {}-{} has no definition", chapter, index);
        return;
    }
    auto* sel = levelSelector.get();
    if (!sel) sel = LevelSelectorController::Instance();
    if (!sel) return;
    sel->OnSelectLevel(this);
    if (auto* f = focusFrame.get()) f->SetActive(true);
    sel->ShowDetailLevel(chapter, index);
}

void LevelBtnController::OnLostFocus() {
    if (auto* k = key.get(); k && k->activeSelf())
        if (auto* skel = keySkeletonAnimation.get()) skel->state().SetAnimation(0, "idle", true);
    if (auto* f = focusFrame.get()) f->SetActive(false);
}

engine::Routine LevelBtnController::DelayAudioPage() {
    co_await engine::WaitForSeconds(0.1f);
    auto* dc = Data();
    if (auto* audio = AudioController::instance(); audio && dc && !dc->pageAudio.empty()) audio->PlaySfx(dc->pageAudio);
}

// ---------------------------------------------------------------- row

engine::GameObject* LevelBtnContainer::Spawn(const engine::Template& row, int chapter,
                                             const std::vector<int>& levelsIndex, engine::GameObject* parent,
                                             bool isLastContainer) {
    if (!row) return nullptr;
    engine::GameObject* obj = engine::Instantiate(row, parent);
    auto* container = obj ? obj->GetComponent<LevelBtnContainer>() : nullptr;
    if (!container) {
        engine::Log::Warning("Level map: the row template has no LevelBtnContainer");
        return obj;
    }
    container->Init(chapter, levelsIndex, isLastContainer);
    return obj;
}

void LevelBtnContainer::Init(int chapter, const std::vector<int>& levelsIndex, bool isLastContainer) {
    for (std::size_t i = 0; i < levelBtns.size(); ++i) {
        auto* btn = levelBtns[i].get();
        if (!btn) continue;
        if (i < levelsIndex.size()) {
            btn->gameObject()->SetActive(true);
            btn->Init(chapter, levelsIndex[i]);
        } else {
            btn->gameObject()->SetActive(false);
        }
    }
    if (isLastContainer && keyBoxTemplate) {
        // The box takes the first free slot: 2 levels put it at index 2, an empty row at index 0.
        // With no positions it stays where the template puts it. Each such call adds a box, so a
        // row that already had one must lose it first.
        const std::size_t slot = std::min(levelsIndex.size(), slotPositions.empty() ? 0 : slotPositions.size() - 1);
        engine::GameObject* box = engine::Instantiate(keyBoxTemplate, gameObject());
        if (box && slot < slotPositions.size())
            if (auto* rt = box->GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(slotPositions[slot]);
    }
}

LevelBtnController* LevelBtnContainer::GetLevelBtn(int chapter, int id) const {
    // Hidden slots are passed over: one that has not held a level still has the default chapter 1
    // and index 1 and would match level 1-1.
    for (const auto& ref : levelBtns)
        if (auto* b = ref.get(); b && b->gameObject()->activeSelf() && b->chapter == chapter && b->index == id) return b;
    return nullptr;
}

// ---------------------------------------------------------------- sub-level marker

void SubLevelBtnController::Init(bool isActive, bool isKey) {
    // Index 0 is the open look and 1 the done look in both sprite lists; a list too short leaves
    // the image alone.
    const std::size_t look = isActive ? 1 : 0;
    if (auto* l = level.get(); l && look < levelBtnSprites.size()) l->sprite = levelBtnSprites[look];
    for (const auto& ref : starBackgrounds)
        if (auto* s = ref.get(); s && look < starBackgroundSprites.size()) s->sprite = starBackgroundSprites[look];
    for (const auto& ref : stars)
        if (auto* s = ref.get()) s->SetActive(isActive);
    if (auto* k = key.get()) k->SetActive(isKey);
}

}  // namespace jambry
