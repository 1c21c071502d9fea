/*
 * Pops the UI stack once before the disappearance starts; a hiding or inactive popup is left
 * alone.
 */
#include "hub/truck/IceCreamPanelController.h"

#include "core/UIController.h"

namespace jambry {

void IceCreamPanelController::OnHide() {
    if (hiding() || !gameObject()->activeSelf()) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear();
}

}  // namespace jambry
