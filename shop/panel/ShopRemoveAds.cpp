/*
 * Keeps the remove-ads tile in step with the saved flag: Start decides whether it shows, and a
 * purchase sets the flag, saves it and hides the tile a moment later.
 */
#include "shop/panel/ShopRemoveAds.h"

#include "core/DataController.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace jambry {

namespace {
bool AdsRemoved() {
    auto* data = DataController::Instance.get();
    // Without a DataController the ads count as not removed, so the tile stays visible.
    return data && data->RemoveAds() == 1;
}
// The tile is passed as a Ref by value because the routine outlives the click that started it.
engine::Routine HideWhenRemoved(engine::Ref<engine::GameObject> tile) {
    co_await engine::WaitForSeconds(0.1f);
    if (auto* t = tile.get(); t && AdsRemoved()) t->SetActive(false);
}
}  // namespace

void ShopRemoveAds::Start() { gameObject()->SetActive(!AdsRemoved()); }

void ShopRemoveAds::OnBtnBuyClick() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    data->SetRemoveAds(1);
    // Saved at once: the flag is what the purchase bought.
    data->SaveData();
    StartRoutine(HideWhenRemoved(engine::Ref<engine::GameObject>(gameObject())));
}

}  // namespace jambry
