/*
 * Chooses which popup a continue offer opens and applies the effect of the item spent in it. Init
 * reads the claim mark that FreeItemPanel sets, so the same item leads to the regular offer the
 * next time. If no popup can be opened, the offer is reported as declined.
 */
#include "kitchen/panels/EndGameItemPanel.h"

#include "core/DataController.h"
#include "core/ItemType.h"
#include "engine/Log.h"
#include "kitchen/GameController.h"
#include "kitchen/panels/BuyOrWatchAdsItemPanel.h"
#include "kitchen/panels/FreeItemPanel.h"
#include "kitchen/panels/UseItemPanel.h"

namespace jambry {

void EndGameItemPanel::Init(int itemId) {
    auto* dc = DataController::Instance.get();
    // Without a DataController the mark can't be read, and the regular offer is opened.
    const bool free = dc && !dc->HasClaimFree(itemId);
    auto* parent = gameObject()->parent();
    const bool opened = free ? FreeItemPanel::Spawn(freeItemTemplate, itemId, parent) != nullptr
                             : BuyOrWatchAdsItemPanel::Spawn(buyOrWatchTemplate, itemId, parent) != nullptr;
    if (opened) return;
    engine::Log::Error("Continue offer: no popup template for item {}; declined", itemId);
    if (auto* game = engine::FindObjectOfType<GameController>()) game->OnPlayerCancelItemPanel();
}

// The use popup is registered too, so the back key closes it like the others.
void EndGameItemPanel::UseItem(int itemId) { UseItemPanel::Spawn(useItemTemplate, itemId, gameObject()->parent()); }

void EndGameItemPanel::ApplyFullEffect(GameController& game, int itemId) {
    switch (static_cast<ItemType>(itemId)) {
        case ItemType::Add_Customers: game.OnClickAddCustomer(3); break;
        case ItemType::Add_Seconds: game.OnClickAddSeconds(20); break;
        case ItemType::Second_Chance: game.OnClickSecondChance(); break;
        default: engine::Log::Warning("Continue offer: item {} has no effect", itemId); break;
    }
}

// The video pays 1 customer instead of 3 and 10 seconds instead of 20. Second_Chance has no
// smaller form, so it makes the same call as the full effect.
void EndGameItemPanel::ApplyVideoEffect(GameController& game, int itemId) {
    switch (static_cast<ItemType>(itemId)) {
        case ItemType::Add_Customers: game.OnClickAdd1Customer(1); break;
        case ItemType::Add_Seconds: game.OnClickAddSeconds(10); break;
        case ItemType::Second_Chance: game.OnClickSecondChance(); break;
        default: engine::Log::Warning("Continue offer: item {} has no effect", itemId); break;
    }
}

}  // namespace jambry
