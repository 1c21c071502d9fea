/*
 * Builds the free-booster pointer and carries it from opening to claim. The template wires the
 * ring's button to OnClick; Spawn copies it and runs Init, which places the ring and starts the
 * delayed reveal. The tap then runs the caller's callback, claims the item and destroys the
 * pointer.
 */
#include "kitchen/tutorials/FreeItemTutorialPanel.h"

#include "core/DataController.h"
#include "kitchen/tutorials/PointerPageBuilder.h"

namespace jambry {

engine::Template FreeItemTutorialPanel::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "FreeItemTutorial");
        auto* panel = root->AddComponent<FreeItemTutorialPanel>();
        engine::Ref<FreeItemTutorialPanel> ref(panel);
        auto page = PointerPageBuilder::AddPage(root, "Page", "tut_free_item", {0, 500}, {0, 0}, [ref] {
            if (auto* p = ref.get()) p->OnClick();
        });
        panel->focus = page.tap;
        panel->children = {page.root};
        return root;
    };
}

FreeItemTutorialPanel* FreeItemTutorialPanel::Spawn(const engine::Template& overlay, int itemId, engine::GameObject* parent,
                                                    std::function<void()> clickCallBack, engine::GameObject* target) {
    auto* panel = Copy<FreeItemTutorialPanel>(overlay, parent, "free booster");
    if (panel) panel->Init(itemId, std::move(clickCallBack), target);
    return panel;
}

void FreeItemTutorialPanel::Init(int item, std::function<void()> clickCallBack, engine::GameObject* target) {
    itemId = item;
    onClickCallback = std::move(clickCallBack);
    PlaceOver(focus.get(), target);
    PlaySound(popUpClip);
    Reveal(RevealDelay);
}

void FreeItemTutorialPanel::OnClick() {
    // The revealed check comes first, so an early tap is ignored without using up the single
    // BeginClose.
    if (!revealed() || !BeginClose()) return;
    // The callback runs while the free claim is not yet marked as used.
    if (onClickCallback) onClickCallback();
    if (auto* dc = DataController::Instance.get()) dc->ClaimFree(itemId);
    engine::Destroy(gameObject());
}

}  // namespace jambry
