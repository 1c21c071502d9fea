/*
 * Points at the station tab of the level detail and opens that tab on tap. Start takes the back
 * key, turns the hint hand off and asks for a delayed reveal; the reveal's callback lets taps
 * through, places the ring and announces the pointer on the message bus.
 */
#include "hub/tutorials/ToolPanelTutorial.h"

#include "core/Message.h"
#include "core/MessageManager.h"
#include "core/ServiceLinks.h"
#include "hub/detail/DetailPanelController.h"
#include "kitchen/tutorials/PointerPageBuilder.h"

namespace jambry {

engine::Template ToolPanelTutorial::Template() {
    return [](engine::GameObject* parent) {
        auto* root = PointerPageBuilder::Root(parent, "ToolPanelTutorial");
        auto* panel = root->AddComponent<ToolPanelTutorial>();
        engine::Ref<ToolPanelTutorial> ref(panel);
        auto page = PointerPageBuilder::AddPage(root, "Page", "tut_tools_tab", {0, 300}, {340, 860}, [ref] {
            if (auto* p = ref.get()) p->OnClick();
        });
        panel->focus = page.tap;
        panel->children = {page.root};
        panel->ShowChildren(false);
        return root;
    };
}

ToolPanelTutorial* ToolPanelTutorial::Spawn(const engine::Template& overlay) {
    return Copy<ToolPanelTutorial>(overlay, nullptr, "tools tab");
}

void ToolPanelTutorial::Start() {
    LockBack("tools tab pointer");
    if (ServiceLinks::logEventUserTutStartUpgrade) ServiceLinks::logEventUserTutStartUpgrade();
    PlaySound(popUpClip);
    // The hand stays off past this panel's own tap; PlateUpgradeTutorial turns it on again in
    // BeforeUpgrade.
    DetailPanelController::SetCanShowHand(false);
    canClick = false;
    Reveal(RevealDelay, [this] {
        canClick = true;
        if (auto* detail = DetailPanelController::detailPanelController.get())
            PlaceOver(focus.get(), detail->gameObject()->Find("Background/TabBar/MachineBtn"));
        if (auto* bus = MessageManager::instance()) bus->SendMessage(Message(CookingMessageType::OnTutorialToolPanelActive));
    });
}

void ToolPanelTutorial::OnClick() {
    if (!canClick || !BeginClose()) return;
    // Released before the tab opens, since the step that the tab can start takes the back key for
    // itself.
    UnlockBack();
    if (auto* detail = DetailPanelController::detailPanelController.get()) detail->OnClickMachineUpgrade();
    engine::Destroy(gameObject());
}

}  // namespace jambry
