#pragma once
// The remove-ads tile of the shop: shown while ads are not removed; its store button's completion
// switches interstitials off and saves, and the tile hides itself 0.1 s later.
#include "engine/Component.h"

namespace jambry {

class ShopRemoveAds : public engine::Component {
public:
    void Start() override;
    // The grant handler on the tile's store button.
    void OnBtnBuyClick();
};

}  // namespace jambry
