/*
 * Grants a bought package: rubies and items go into DataController and are saved in one go, and
 * after that come the item props, the purchase mark on the shop and the analytics. The props are
 * for show and change no amounts.
 */
#include "shop/panel/ShopPackController.h"

#include "core/DataController.h"
#include "core/PopupLinks.h"
#include "engine/Log.h"
#include "shop/panel/ShopController.h"
#include "shop/panel/ShopEffects.h"

#include <algorithm>

namespace jambry {

void ShopPackController::OnClickBuy() {
    auto* data = DataController::Instance.get();
    if (!data) return;
    const int level = data->GetMaxPassedLevelToInt();
    data->SetRuby(data->Ruby() + rubyAmount);
    if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(level, "ruby", "shop_pack_panel", rubyAmount);
    if (rubyIcon) ShopEffects::Fly(rubyPropTemplate, gameObject(), gameObject(), rubyIcon.get(), 5, 0.5f);
    int units = 0;
    // Lists of unequal length are read as far as both go: three ids with two counts grant two
    // items.
    const std::size_t n = std::min(itemIds.size(), itemCounts.size());
    for (std::size_t i = 0; i < n; ++i) {
        // An entry with a zero or negative count is neither logged nor granted.
        if (itemCounts[i] <= 0) continue;
        if (PopupLinks::logResourceEarn)
            PopupLinks::logResourceEarn(level, data->GetItemName(itemIds[i]), "shop_pack_panel", itemCounts[i]);
        data->AddItem(itemIds[i], itemCounts[i]);
        units += itemCounts[i];
    }
    data->SaveData();
    if (auto* icon = itemIcon.get()) {
        // At most 30 props fly however large the pack is: 45 units are all granted but 30 are
        // seen. With no grandparent to hold them, Fly puts the props under the tile.
        ShopEffects::Fly(itemPropTemplate, gameObject(), icon->parent() ? icon->parent()->parent() : nullptr, icon,
                         std::min(units, 30), 0.75f);
        if (auto* shop = ShopController::Instance()) shop->isPurchasedInapp = true;
    }
    ShopEffects::LogPurchase(isInGame, isMiniShop, rubyAmount);
    if (!isInGame) engine::Log::Info("shop_full_inhome pack {}", data->idIAP);
}

}  // namespace jambry
