/*
 * Points at a booster target and passes the tap on to a callback. One template serves both buying
 * and equipping, differing only in name and text. Spawn locks the back key and Init hides the hint
 * hand; OnClick undoes both, so the overlay should end through it.
 */
#include "hub/tutorials/ItemSelectTutorialPanel.h"

#include "hub/detail/DetailPanelController.h"
#include "kitchen/tutorials/PointerPageBuilder.h"

namespace jambry {

engine::Template ItemSelectTutorialPanel::Template(bool buy) {
    return [buy](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, buy ? "ItemBuyTutorial" : "ItemEquipTutorial");
        auto* panel = root->AddComponent<ItemSelectTutorialPanel>();
        engine::Ref<ItemSelectTutorialPanel> ref(panel);
        auto page = PointerPageBuilder::AddPage(root, "Page", buy ? "tut_booster_buy" : "tut_booster_equip", {0, -300},
                                                {0, -820}, [ref] {
                                                    if (auto* p = ref.get()) p->OnClick();
                                                });
        panel->focus = page.tap;
        panel->children = {page.root};
        return root;
    };
}

ItemSelectTutorialPanel* ItemSelectTutorialPanel::Spawn(const engine::Template& overlay, std::function<void()> callback,
                                                        engine::GameObject* target) {
    // A failed copy returns null before the back key is locked, so nothing is left to release.
    auto* panel = Copy<ItemSelectTutorialPanel>(overlay, nullptr, "booster");
    if (!panel) return nullptr;
    panel->LockBack("booster pointer");
    panel->Init(std::move(callback), target);
    return panel;
}

void ItemSelectTutorialPanel::Init(std::function<void()> callback, engine::GameObject* target) {
    DetailPanelController::SetCanShowHand(false);
    PlaySound(popUpClip);
    onClickCallback = std::move(callback);
    PlaceOver(focus.get(), target);
    Reveal(RevealDelay);
}

void ItemSelectTutorialPanel::OnClick() {
    // The reveal is tested first, so an early tap leaves the overlay open and its callback unused.
    if (!revealed() || !BeginClose()) return;
    DetailPanelController::SetCanShowHand(true);
    if (onClickCallback) onClickCallback();
    UnlockBack();
    // Destroyed last, because the callback is stored in this component.
    engine::Destroy(gameObject());
}

}  // namespace jambry
