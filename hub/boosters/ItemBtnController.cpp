/*
 * Drives one booster button: it shows the lock, stock count and tick for itemId and toggles the
 * booster in the selection held by LevelDataController. Enabling sets the whole look and, for an
 * unlocked booster, starts a loop that keeps the stock display current. A tap chooses the booster,
 * drops it or, with no stock, asks to buy it. The tutorial pointers for buying and choosing are
 * recorded in the saved tutorial list, and closing the shop can lead from the first to the second.
 */
#include "hub/boosters/ItemBtnController.h"

#include "core/DataController.h"
#include "core/LevelDataController.h"
#include "core/TextParse.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "hub/HubProviders.h"
#include "hub/detail/DetailPanelController.h"
#include "hub/tutorials/ItemSelectTutorialPanel.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

#include <algorithm>

namespace jambry {

namespace {
// Accepts an unset reference, so a button built without one of its parts still works.
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (auto* o = obj.get()) o->SetActive(on);
}
bool Recorded(DataController* dc, int id) {
    const auto& t = dc->GetTutorialData();
    return std::find(t.begin(), t.end(), id) != t.end();
}
}  // namespace

// Tutorial ids: the booster's id for choosing it, the id + 1 for buying it.
void ItemBtnController::ShowTutorial(bool buy) {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    const int id = buy ? itemId + 1 : itemId;
    // A preference of 1 also counts as already shown and is copied into the tutorial list. For
    // booster 110000 the choosing pointer has id 110000 and the buying pointer 110001.
    const std::string pref = (buy ? "item_buy_tut" : "item_equip_tut") + std::to_string(itemId);
    if (engine::PlayerPrefs::GetInt(pref, 0) == 1 && !Recorded(dc, id)) dc->GetTutorialData().push_back(id);
    // While no level detail is showing nothing is recorded, so the pointer can still appear at a
    // later enable.
    if (!Recorded(dc, id) && DetailPanelController::IsShowDetailLevel()) OpenPointer(dc, buy);
}

// Callers check that the id is not yet recorded. It is recorded and saved when the pointer opens,
// not when it is tapped, and even if no overlay is set.
void ItemBtnController::OpenPointer(DataController* dc, bool buy) {
    platform::Services::analytics().LogEvent("tut_boost_level_select", {{buy ? "buy" : "equip", itemId}});
    const auto& overlay = buy ? itemBuyTutorial : itemEquipTutorial;
    engine::Ref<ItemBtnController> self(this);
    if (overlay)
        ItemSelectTutorialPanel::Spawn(overlay, [self] {
            if (auto* b = self.get()) b->OnClick();
        }, gameObject());
    dc->GetTutorialData().push_back(buy ? itemId + 1 : itemId);
    dc->SaveData();
}

void ItemBtnController::ShowEquipTutorial() {
    auto* dc = DataController::Instance.get();
    // Closing the shop without buying leaves nothing to choose: the pointer waits for a stock.
    if (dc && dc->GetItemQuantity(itemId) >= 1 && !Recorded(dc, itemId)) OpenPointer(dc, false);
}

void ItemBtnController::OnEnable() {
    auto* dc = DataController::Instance.get();
    auto* levels = LevelDataController::instance.get();
    if (!dc) return;
    // isActive means chosen by a tap since the last enable, not merely chosen. The tick below
    // reads the real selection, so a booster chosen elsewhere shows its tick while isActive stays
    // false.
    isActive = false;
    Show(tick, levels && levels->CheckItemActive(itemId));
    quatity = dc->GetItemQuantity(itemId);
    const bool unlocked = dc->IsItemUnlocked(itemId);
    Show(lockObj, !unlocked);
    if (unlocked) {
        Show(levelObj, false);
        // Without stock the pointer is about buying, otherwise about choosing.
        ShowTutorial(quatity < 1);
        Refresh();
        refresh_ = StartRoutine(RefreshCycle());
    } else {
        Show(plusIcon, false);
        Show(recommendTag, false);
        if (auto* t = levelUnlock.get()) t->text = TextParse::FormatIndexed(engine::Localization::Get("level_number"), {dc->GetItemUnlockLevel(itemId).value_or("?")});
        // The unlock level is shown only if the booster unlocks in the current chapter; otherwise
        // the lock stands alone.
        Show(levelObj, dc->GetUnlockChapter(itemId) == dc->currentChapter);
    }
    // The count badge and the tick exclude each other: a chosen booster shows the tick instead of
    // its count.
    Show(countBadge, unlocked && !(levels && levels->CheckItemActive(itemId)));
}

// Ends the refresh loop so that the next enable does not add a second one.
void ItemBtnController::OnDisable() {
    if (refresh_) StopRoutine(refresh_);
    refresh_ = 0;
}

// Reads the stock anew each time, so a purchase or grant made elsewhere shows up without a
// notification. A stock of 3 shows "3", a stock of 0 shows "+".
void ItemBtnController::Refresh() {
    auto* dc = DataController::Instance.get();
    auto* levels = LevelDataController::instance.get();
    if (!dc) return;
    quatity = dc->GetItemQuantity(itemId);
    Show(plusIcon, quatity <= 0);
    if (auto* t = itemCount.get()) t->text = quatity <= 0 ? "+" : std::to_string(quatity);
    Show(recommendTag, levels && levels->GetRecommendItemId() == itemId);
}

engine::Routine ItemBtnController::RefreshCycle() {
    for (;;) {
        co_await engine::WaitForSecondsRealtime(0.1f);
        Refresh();
    }
}

void ItemBtnController::OnClick() {
    auto* dc = DataController::Instance.get();
    auto* levels = LevelDataController::instance.get();
    if (!dc || !levels) return;
    const int stock = dc->GetItemQuantity(itemId);
    // With 2 in stock and the booster not chosen this is true and the tap chooses it; on the next
    // tap it is already chosen, so this is false and the tap reaches the removal at the end.
    isActive = stock > 0 && !levels->CheckItemActive(itemId);
    if (!dc->IsItemUnlocked(itemId)) {
        const std::string text = dc->GetItemUnlockMessage(itemId).value_or("");
        if (showMessage)
            showMessage(text);
        else
            engine::Log::Info("Booster: {}", text);
        return;
    }
    if (isActive) {
        levels->AddItem(itemId);
        Show(countBadge, false);
        Show(tick, true);
        return;
    }
    // An empty stock does not return here: the removal below still runs, so the booster does not
    // stay chosen without stock.
    if (stock <= 0) {
        if (onClickBuy)
            onClickBuy(itemId);
        else
            engine::Log::Info("Booster: no buying popup here");
        // The choosing pointer follows a purchase.
        if (!Recorded(dc, itemId)) {
            engine::Ref<ItemBtnController> self(this);
            // Assigning replaces an earlier shop-close hook. The hook rechecks the stock and the
            // record when it runs, so closing without a purchase opens no pointer.
            HubProviders::onShopClose = [self] {
                if (auto* b = self.get()) b->ShowEquipTutorial();
            };
        }
    }
    levels->RemoveItem(itemId);
    Show(countBadge, true);
    Show(tick, false);
}

void ItemBtnController::OnSelectLevelChange() {
    // Only a booster chosen by a tap here is dropped when the level changes; one selected by other
    // means is kept.
    if (!isActive) return;
    isActive = false;
    if (auto* levels = LevelDataController::instance.get()) levels->RemoveItem(itemId);
    Show(countBadge, true);
    Show(tick, false);
}

void ItemBtnController::ShowHelperHandTutorial() {
    auto* hand = helperHand.get();
    if (!hand) return;
    // The hand follows the recommendation tag, so calling this while the tag is hidden also hides
    // the hand.
    hand->SetActive(recommendTag && recommendTag->activeInHierarchy());
    handShownAt_ = engine::Time::frameCount();
}

void ItemBtnController::Update() {
    // A touch that begins while the hand shows hides it (not the tap that asked for it).
    auto* hand = helperHand.get();
    if (hand && hand->activeSelf() && engine::Time::frameCount() != handShownAt_ && engine::Input::GetMouseButtonDown(0))
        hand->SetActive(false);
}

}  // namespace jambry
