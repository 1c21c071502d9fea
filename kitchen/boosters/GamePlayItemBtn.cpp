/*
 * Drives one booster button through its states: chosen before the level, locked, or unlocked with
 * or without stock. OnEnable picks the state and, for an unlocked booster, starts a routine that
 * rereads stock and recommendation once a second until OnDisable. OnClick works on the stock last
 * read and reports the choice through addItem and removeItem, which the owning panel must set for
 * a tap to reach its list.
 */
#include "kitchen/boosters/GamePlayItemBtn.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/TextParse.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"

namespace jambry {

namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}

}  // namespace

// The badge is the parent of the count text, so showing or hiding it takes the number along.
engine::GameObject* GamePlayItemBtn::CountBadge() const {
    auto* count = itemCount.get();
    return count ? count->gameObject()->parent() : nullptr;
}

void GamePlayItemBtn::OnEnable() {
    Show(tick, false);
    auto* store = LevelDataController::instance.get();
    auto* dc = DataController::Instance.get();
    activeFromMenu = store && store->CheckItemActive(itemId);
    // The toggle starts switched off each time the button is enabled.
    isActive = false;
    quatity = dc ? dc->GetItemQuantity(itemId) : 0;
    const bool unlocked = dc && dc->IsItemUnlocked(itemId);
    // A sprite list that is too short gives an empty name instead of an out-of-range read.
    auto sprite = [this](size_t i) { return i < boostSprites.size() ? boostSprites[i] : std::string(); };
    if (activeFromMenu) {
        Show(tick, unlocked);
        Show(plusIcon, false);
        Show(recommendTag, false);
        if (auto* badge = CountBadge()) badge->SetActive(false);
        // Leaves before the refresh routine starts, since Refresh would set the plus icon and the
        // recommend tag again.
        return;
    }
    Show(lockObj, !unlocked);
    if (unlocked) {
        if (auto* image = boosterImage.get()) image->sprite = sprite(1);
        if (auto* badge = CountBadge()) badge->SetActive(true);
        Show(levelObj, false);
        refresh_ = StartRoutine(RefreshEverySecond());
    } else {
        if (auto* image = boosterImage.get()) image->sprite = sprite(0);
        if (auto* badge = CountBadge()) badge->SetActive(false);
        Show(plusIcon, false);
        Show(recommendTag, false);
        const auto level = dc ? dc->GetItemUnlockLevel(itemId) : std::nullopt;
        if (auto* t = levelUnlock.get()) t->text = TextParse::FormatIndexed(engine::Localization::Get("level_number"), {level.value_or("")});
        // The unlock level is shown only when the booster unlocks in the chapter being played.
        Show(levelObj, dc && dc->GetUnlockChapter(itemId) == dc->currentChapter);
    }
}

void GamePlayItemBtn::Start() {
    // Once the panel has set the button up: a booster chosen before the level joins its list.
    auto* dc = DataController::Instance.get();
    if (activeFromMenu && listChosenBeforeLevel && addItem && dc && dc->IsItemUnlocked(itemId)) addItem(itemId);
}

void GamePlayItemBtn::OnDisable() {
    if (refresh_) StopRoutine(refresh_);
    // Zero means no routine is running, so a button that never started one, or is disabled twice,
    // stops nothing.
    refresh_ = 0;
}

// A stock of 3 shows "3" without the plus icon; a stock of 0 shows "+" with it.
void GamePlayItemBtn::Refresh() {
    auto* dc = DataController::Instance.get();
    quatity = dc ? dc->GetItemQuantity(itemId) : 0;
    if (auto* t = itemCount.get()) t->text = quatity <= 0 ? "+" : std::to_string(quatity);
    Show(plusIcon, quatity <= 0);
    auto* store = LevelDataController::instance.get();
    Show(recommendTag, store && store->GetRecommendItemId() == itemId);
}

// Refreshes before the first wait, so the count is filled in without a second's delay. Real time
// keeps it going while the game is paused, and a purchase shows up within about a second.
engine::Routine GamePlayItemBtn::RefreshEverySecond() {
    while (true) {
        Refresh();
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void GamePlayItemBtn::OnClick() {
    if (activeFromMenu) return;
    auto* dc = DataController::Instance.get();
    const bool unlocked = dc && dc->IsItemUnlocked(itemId);
    // With stock, each tap flips the choice. Without stock it is forced off, which leads to the
    // buy event below.
    isActive = quatity > 0 ? !isActive : false;
    Show(tick, isActive && unlocked);
    if (!unlocked) {
        const auto message = dc ? dc->GetItemUnlockMessage(itemId) : std::nullopt;
        engine::Log::Info("Booster {} is locked: {}", itemId, message.value_or(""));
        if (showMessage) showMessage(message.value_or(""));
        return;
    }
    if (isActive) {
        if (addItem) addItem(itemId);
        if (auto* badge = CountBadge()) badge->SetActive(false);
        Show(tick, true);
    } else {
        // This branch serves both a switch-off and a tap without stock, and only the latter raises
        // the buy event. removeItem runs in both cases, so it must accept a booster that isn't on
        // the list.
        if (quatity <= 0) onClickBuy.Invoke();
        if (removeItem) removeItem(itemId);
        if (auto* badge = CountBadge()) badge->SetActive(true);
        Show(tick, false);
    }
}

}  // namespace jambry
