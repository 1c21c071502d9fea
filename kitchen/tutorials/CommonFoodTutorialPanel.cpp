/*
 * Init locks back and freezes the level; the first tap that BeginClose accepts undoes both and
 * destroys the panel after CloseDelay.
 */
#include "kitchen/tutorials/CommonFoodTutorialPanel.h"

namespace jambry {

void CommonFoodTutorialPanel::Init(engine::Vec3 maskPos) {
    LockBack("new dish explanation");
    PlaySound(popUpClip);
    PlaceAt(mask.get(), maskPos);
    Freeze("new dish explanation");
}

void CommonFoodTutorialPanel::OnClick() {
    if (!BeginClose()) return;
    UnlockBack();
    Unfreeze();
    engine::Destroy(gameObject(), CloseDelay);
}

}  // namespace jambry
