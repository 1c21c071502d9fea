/*
 * Points the player back to the level list and ends in one of two ways. Template describes the
 * overlay and Spawn copies it; Start then hides the hint hand, opens the tap after the delay and
 * places the ring. A tap switches the tab itself, while Update closes the overlay when the tab has
 * changed by other means.
 */
#include "hub/tutorials/BackToSelectLevelTutorial.h"

#include "core/UIController.h"
#include "hub/detail/DetailPanelController.h"
#include "kitchen/tutorials/PointerPageBuilder.h"

namespace jambry {

engine::Template BackToSelectLevelTutorial::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "BackToSelectLevelTutorial");
        auto* panel = root->AddComponent<BackToSelectLevelTutorial>();
        // The tap handler holds a Ref and checks it, so a tap arriving after the panel is gone
        // does nothing.
        engine::Ref<BackToSelectLevelTutorial> ref(panel);
        auto page = PointerPageBuilder::AddPage(root, "Page", "tut_back_to_levels", {0, 300}, {-340, 860}, [ref] {
            if (auto* p = ref.get()) p->OnClick();
        });
        panel->mask = page.tap;
        panel->focus = page.hand;
        panel->children = {page.root};
        panel->ShowChildren(false);
        return root;
    };
}

BackToSelectLevelTutorial* BackToSelectLevelTutorial::Spawn(const engine::Template& overlay) {
    return Copy<BackToSelectLevelTutorial>(overlay, nullptr, "back to the level list");
}

void BackToSelectLevelTutorial::Start() {
    PlaySound(popUpClip);
    canClick = false;
    Reveal(RevealDelay, [this] { canClick = true; });
    DetailPanelController::SetCanShowHand(false);
    // The ring on the level-list tab button, the hand beside it.
    if (auto* detail = DetailPanelController::detailPanelController.get())
        PlaceOver(mask.get(), detail->gameObject()->Find("Background/LevelSelectBtn"));
}

void BackToSelectLevelTutorial::Update() {
    auto* detail = DetailPanelController::detailPanelController.get();
    // The overlay stays while the detail is on a tab other than 0; tab 0 or a missing detail ends
    // it.
    if (closed() || (detail && detail->currentTab != 0)) return;
    BeginClose();
    engine::Destroy(gameObject());
}

void BackToSelectLevelTutorial::OnClick() {
    // canClick is tested first, so an early tap does not begin the closing.
    if (!canClick || !BeginClose()) return;
    // Unlocked unless something else still holds the key.
    if (auto* ui = UIController::Instance(); ui && !BackLock::Held()) ui->SetCanBack(true);
    if (auto* detail = DetailPanelController::detailPanelController.get()) detail->OnClickLevelSelect();
    engine::Destroy(gameObject());
}

}  // namespace jambry
