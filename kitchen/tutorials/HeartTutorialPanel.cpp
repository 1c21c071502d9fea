/*
 * Runs the two-page heart explanation. Init, run through TakeTurn, locks the back key and freezes
 * the level; the first tap only changes the page, and the second undoes both and destroys the
 * overlay.
 */
#include "kitchen/tutorials/HeartTutorialPanel.h"

#include "engine/Localization.h"

namespace jambry {

HeartTutorialPanel* HeartTutorialPanel::Spawn(const engine::Template& overlay, engine::Vec3 heartPos) {
    auto* panel = Copy<HeartTutorialPanel>(overlay, "heart");
    if (panel) panel->TakeTurn([panel, heartPos] { panel->Init(heartPos); });
    return panel;
}

void HeartTutorialPanel::Init(engine::Vec3 heartPos) {
    LockBack("heart explanation");
    // Only stored here; the first tap uses it.
    maskPos = heartPos;
    if (auto* t = tutorialMessage.get()) t->text = engine::Localization::Get("tut_heart_1");
    PlaySound(popUpClip);
    clickCount = 0;
    Freeze("heart explanation");
}

void HeartTutorialPanel::OnClick() {
    if (clickCount == 0) {
        clickCount = 1;
        // Moved before it is activated, so it never shows at its old place.
        PlaceAt(mask.get(), maskPos);
        if (auto* m = mask.get()) m->SetActive(true);
        if (auto* t = tutorialMessage.get()) t->text = engine::Localization::Get("tut_heart_2");
        return;
    }
    if (!BeginClose()) return;
    Unfreeze();
    UnlockBack();
    engine::Destroy(gameObject());
}

}  // namespace jambry
