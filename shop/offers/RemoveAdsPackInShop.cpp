/*
 * Adds the ad removal to a ruby tile of the shop: the purchase sets the flag, leaves the ruby
 * grant to the base class, then shrinks the tile out of view.
 */
#include "shop/offers/RemoveAdsPackInShop.h"

#include "core/DataController.h"
#include "engine/Tweens.h"
#include "shop/offers/RemoveAdsPackController.h"

namespace jambry {

void RemoveAdsPackInShop::OnEnable() {
    engine::GameObject* root = tileRoot ? tileRoot.get() : gameObject();
    // Hides only a separate frame; a tile without one stays active here.
    if (!RemoveAdsPackController::ShouldDisplayPack() && root != gameObject()) root->SetActive(false);
}

void RemoveAdsPackInShop::OnClickBuyRuby() {
    if (auto* data = DataController::Instance.get()) data->SetRemoveAds(1);
    // The ruby grant saves, and with it the flag.
    ShopRubyBtnController::OnClickBuyRuby();
    engine::GameObject* root = tileRoot ? tileRoot.get() : gameObject();
    // The tween may outlast the tile, so its end goes through a reference that is checked first.
    engine::Ref<engine::GameObject> ref(root);
    engine::Tweens::Scale(root, {0, 0, 1}, 0.2f).SetTarget(root).OnComplete([ref] {
        if (auto* r = ref.get()) r->SetActive(false);
    });
}

}  // namespace jambry
