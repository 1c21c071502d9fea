#pragma once
// The remove-ads pack popup the hub's popup chain opens after interstitials: ads removed for good
// and a ruby bonus. It keeps its own back-stack entry, so the back key closes it and its closing
// takes out only that entry.
#include "shop/offers/OfferPopup.h"

namespace jambry {

class RemoveAdsPackPanel : public OfferPopup {
public:
    int _rubyAmount = 300;

    void Start() override;
    // The grant handler on the popup's store button.
    void OnClickBuy();
    void OnHide() override;
};

}  // namespace jambry
