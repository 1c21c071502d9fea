/*
 * Points a ring and a hand at a world position given by the caller and opens the key box on tap.
 * Spawn copies the template, takes the back key, then has Init place both parts and reveal them;
 * OnClick gives the key back, opens the box and destroys the copy.
 */
#include "hub/tutorials/MysteryBoxTutorialPanel.h"

#include "engine/World.h"
#include "hub/map/KeyBoxBtnController.h"
#include "kitchen/tutorials/PointerPageBuilder.h"
#include "platform/Analytics.h"
#include "platform/Services.h"

namespace jambry {

engine::Template MysteryBoxTutorialPanel::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "KeyBoxTutorial");
        auto* panel = root->AddComponent<MysteryBoxTutorialPanel>();
        engine::Ref<MysteryBoxTutorialPanel> ref(panel);
        auto page = PointerPageBuilder::AddPage(root, "Page", "hub_key_box_tutorial", {0, 300}, {0, 0}, [ref] {
            if (auto* p = ref.get()) p->OnClick();
        });
        // The hand is placed on its own, beside the box.
        page.hand->SetParent(root);
        // The hand now hangs under root and not under the page, so children must list both for
        // them to show together.
        panel->mask = page.tap;
        panel->hand = page.hand;
        panel->children = {page.root, page.hand};
        return root;
    };
}

MysteryBoxTutorialPanel* MysteryBoxTutorialPanel::Spawn(const engine::Template& overlay, engine::Vec3 spawnPos) {
    auto* panel = Copy<MysteryBoxTutorialPanel>(overlay, nullptr, "key box");
    // A failed copy leaves before LockBack, so no back key is held without a panel to release it.
    if (!panel) return nullptr;
    panel->LockBack("key box pointer");
    panel->Init(spawnPos);
    return panel;
}

void MysteryBoxTutorialPanel::Init(engine::Vec3 spawnPos) {
    PlaySound(popUpClip);
    PlaceAt(mask.get(), spawnPos);
    PlaceAt(hand.get(), spawnPos, PointerPageBuilder::HandOffset);
    Reveal(0);  // at once, or when the pointer showing now has gone
}

void MysteryBoxTutorialPanel::OnClick() {
    if (!BeginClose()) return;
    UnlockBack();
    platform::Services::analytics().LogEvent("tut_mystery_key_box");
    if (auto* box = engine::FindObjectOfType<KeyBoxBtnController>()) box->OnClickBox();
    engine::Destroy(gameObject());
}

}  // namespace jambry
