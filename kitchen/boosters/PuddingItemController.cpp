/*
 * Runs a booster that holds customers' patience for itemDurationEffect seconds per use. A press
 * with stock goes straight to UseOne; a press without stock holds TimeFreeze, opens the buy popup
 * and comes back through OnReturnFromBuyPanel. UseOne takes the item, saves and switches the
 * effect on, and the Freeze routine it starts switches it off again. canInteract ties these
 * together: it stays false from the use until the wait ends, so effects cannot overlap.
 */
#include "kitchen/boosters/PuddingItemController.h"

#include "core/DataController.h"
#include "core/ItemType.h"
#include "kitchen/CustomerFactory.h"
#include "kitchen/GameController.h"
#include "kitchen/boosters/GamePlayBuyItemPanelController.h"
#include "kitchen/panels/LevelReports.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

namespace {
constexpr int kPudding = ItemId(ItemType::Pudding);

int Stock() {
    auto* dc = DataController::Instance.get();
    return dc ? dc->GetItemQuantity(kPudding) : 0;
}
}  // namespace

bool PuddingItemController::ShownAtLevel() {
    auto* dc = DataController::Instance.get();
    if (!dc) return false;
    const bool unlocked = dc->IsItemUnlocked(kPudding);
    const ItemData* data = dc->GetItemDataById(kPudding);
    // Without item data the condition falls back to 0, 0; a level id of 0 or more then fails the
    // last test below, and the unlock flag alone decides.
    const auto [c, l] = data ? data->GetUnlockCondition() : std::pair<int, int>{0, 0};
    const LevelData level = LevelReports::Current();
    // With a condition of chapter 2, level 5 whose state is 0, playing chapter 2, level 3 passes
    // all three tests, so HasClaimFree must hold too; at level 5 the unlock flag is enough.
    if (dc->GetLevelState(c, l) <= 0 && level.chapter <= c && level.id < l)
        return unlocked && dc->HasClaimFree(kPudding);
    return unlocked;
}

void PuddingItemController::Start() {
    gameObject()->SetActive(ShownAtLevel());
    ShowStock();
    canInteract = true;
}

void PuddingItemController::ShowStock() {
    const int stock = Stock();
    if (auto* t = itemQuantity.get()) {
        t->text = std::to_string(stock);
        if (auto* badge = t->gameObject()->parent()) badge->SetActive(true);
    }
    if (auto* plus = plusSign.get()) plus->SetActive(stock == 0);
}

void PuddingItemController::OnClickPudding() {
    auto* dc = DataController::Instance.get();
    if (!canInteract || !dc || !dc->IsItemUnlocked(kPudding)) return;
    if (Stock() <= 0) {
        if (buyHold_ != 0) return;  // the buy popup is already open
        buyHold_ = TimeFreeze::Hold("pudding buy popup");
        // The callback holds a Ref, so it does nothing if the button is gone when the popup
        // closes.
        engine::Ref<PuddingItemController> self(this);
        GamePlayBuyItemPanelController::Spawn(buyItemTemplate, kPudding, overlayCanvas.get(), [self] {
            if (auto* p = self.get()) p->OnReturnFromBuyPanel();
        });
        return;
    }
    UseOne(true);
}

void PuddingItemController::OnReturnFromBuyPanel() {
    // Released before the stock check, so the hold also ends when the popup closes without a
    // purchase.
    TimeFreeze::Release(buyHold_);
    if (Stock() <= 0) return;
    UseOne(false);
}

void PuddingItemController::UseOne(bool report) {
    auto* dc = DataController::Instance.get();
    if (!dc) return;
    canInteract = false;  // one freeze at a time, from this press on
    dc->UseItem(kPudding, 1);
    LevelReports::LogResourceSpend(LevelReports::ItemName(kPudding), "pudding_item", 1);
    dc->SaveData();
    if (auto* factory = CustomerFactory::Instance()) factory->OnPuddingActive();
    if (auto* game = engine::FindObjectOfType<GameController>()) game->isPuddingActive = true;
    if (report) platform::Services::analytics().LogEvent("use_pudding");
    ShowStock();
    StartRoutine(Freeze());
}

engine::Routine PuddingItemController::Freeze() {
    canInteract = false;
    if (auto* t = itemQuantity.get())
        if (auto* badge = t->gameObject()->parent()) badge->SetActive(false);
    if (auto* plus = plusSign.get()) plus->SetActive(false);
    // ShowStock after the wait brings back the badge hidden above, and the plus sign if that was
    // the last pudding.
    co_await engine::WaitForSecondsRealtime(itemDurationEffect);
    canInteract = true;
    ShowStock();
    if (auto* factory = CustomerFactory::Instance()) factory->OnPuddingDeactive();
    if (auto* game = engine::FindObjectOfType<GameController>()) game->isPuddingActive = false;
}

}  // namespace jambry
