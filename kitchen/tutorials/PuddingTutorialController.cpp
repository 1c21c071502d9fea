/*
 * Shows one panel after 1 s; its tap starts the level loop, ends the lesson and uses the pudding.
 */
#include "kitchen/tutorials/PuddingTutorialController.h"

#include "engine/World.h"

namespace jambry {

void PuddingTutorialController::Start() {
    HoldBack();
    ShowAfter("puddingTutorialPanel", puddingTutorialPanel, 1.0f, [this] { OnClickUsePudding(); });
}

void PuddingTutorialController::OnClickUsePudding() {
    if (!TakeTap("OnClickUsePudding", puddingTutorialPanel)) return;
    StartLoop();
    // Held in a local, so the click after Destroy does not depend on this object's members.
    engine::Ref<PuddingItemController> pudding = puddingItem ? puddingItem : engine::Ref<PuddingItemController>(engine::FindObjectOfType<PuddingItemController>());
    engine::Destroy(gameObject());
    if (auto* p = pudding.get()) p->OnClickPudding();
}

}  // namespace jambry
