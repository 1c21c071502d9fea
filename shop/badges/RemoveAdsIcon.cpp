/*
 * Enters the badge's object in the registry on enable and removes it on disable; without a
 * controller both do nothing.
 */
#include "shop/badges/RemoveAdsIcon.h"

#include "shop/badges/RemoveAdsIconController.h"

namespace jambry {

void RemoveAdsIcon::OnEnable() {
    if (auto* r = RemoveAdsIconController::Instance.get()) r->AddToList(gameObject());
}

void RemoveAdsIcon::OnDisable() {
    if (auto* r = RemoveAdsIconController::Instance.get()) r->RemoveFromList(gameObject());
}

}  // namespace jambry
