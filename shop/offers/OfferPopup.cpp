#include "shop/offers/OfferPopup.h"

#include "core/UIController.h"
#include "engine/GameObject.h"

namespace jambry {

bool OfferPopup::BeginClose(HideSteps steps) {
    if (closing_) return false;
    closing_ = true;
    if (pushed_ != UIType::none)
        if (auto* ui = UIController::Instance()) ui->RemoveEntry(pushed_);
    pushed_ = UIType::none;
    const bool destroy = steps.destroy;
    // An inactive popup has nothing to play: it goes at once.
    if (!HideAfterDisappear(std::move(steps)) && destroy) engine::Destroy(gameObject());
    return true;
}

}  // namespace jambry
