#pragma once
// The remove-ads pack tile of the shop: a ruby-pack tile whose purchase also switches
// interstitials off. Shown only while ads are not removed; it shrinks away once bought.
#include "shop/panel/ShopRubyBtnController.h"

namespace jambry {

class RemoveAdsPackInShop : public ShopRubyBtnController {
public:
    // The object shown or hidden with the offer (the tile's frame); null: the tile itself.
    engine::Ref<engine::GameObject> tileRoot;

    void OnEnable() override;
    void OnClickBuyRuby() override;
};

}  // namespace jambry
