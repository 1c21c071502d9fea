/*
 * Sells one ruby pack. A press locks the Buy button and starts a store purchase; the completion
 * callback grants the rubies, marks the pack bought and returns to the store whether that was
 * saved. When the purchase ends or does not start, the button is set again from HasPurchased.
 */
#include "rewards/christmas/ChristmasPackController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "rewards/LiveEventLinks.h"

namespace jambry {

void ChristmasPackController::OnClickBuy() {
    if (HasPurchased()) return;
    if (auto* b = buyBtn.get()) b->interactable = false;
    engine::Ref<ChristmasPackController> self(this);
    // The store can answer after the popup is gone, so the pack is looked up again here, and a
    // missing one makes the completion return false.
    auto reopen = [self] {
        if (auto* p = self.get())
            if (auto* b = p->buyBtn.get()) b->interactable = !p->HasPurchased();
    };
    const bool started = LiveEventLinks::Purchase(
        packSku,
        [self, reopen] {
            auto* p = self.get();
            const bool ok = p && p->OnCompleteBuyPack();
            reopen();
            return ok;
        },
        reopen);
    if (!started) reopen();
}

bool ChristmasPackController::OnCompleteBuyPack() {
    auto* data = DataController::Instance.get();
    if (!data) {
        engine::Log::Error("Christmas pack {}: no player data; nothing granted", packSku);
        return false;
    }
    if (PopupLinks::increaseGem) PopupLinks::increaseGem(transform().position(), rubyAmount);
    data->SetRuby(data->Ruby() + rubyAmount);
    data->SetMark(packSku, 1);  // the one-time pack's flag, in the save with its rubies
    // Rubies and mark are both set before this one save, so a failure has to take both back.
    if (!data->SaveData()) {
        data->SetRuby(data->Ruby() - rubyAmount);  // the store delivers it again at the next start
        data->ClearMark(packSku);
        engine::Log::Error("Christmas pack {}: the rubies could not be saved; not marked bought", packSku);
        return false;
    }
    engine::PlayerPrefs::Save();
    if (onBought) onBought();
    return true;
}

bool ChristmasPackController::HasPurchased() const { return engine::PlayerPrefs::GetInt(packSku, 0) == 1; }

}  // namespace jambry
