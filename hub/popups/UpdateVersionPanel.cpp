/*
 * Builds the new-version popup in code and runs it from opening to closing. Template creates the
 * root, frame, texts and buttons and wires the taps to the component. Init must run on the built
 * object afterwards: it puts an entry on the UI stack, which OnHide takes off again before the
 * closing animation destroys the popup.
 */
#include "hub/popups/UpdateVersionPanel.h"

#include "core/AudioController.h"
#include "core/UIController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "hub/popups/HubPopupBuild.h"
#include "hub/popups/StoreLink.h"

namespace jambry {

void UpdateVersionPanel::Init(bool canDisable) {
    if (auto* ui = UIController::Instance()) ui->PushUitoStack(UIType::UpdatePanel);
    ShowWithAppear();
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    // The close button is active only for canDisable false; Init(true) leaves the player just the
    // update button.
    if (auto* x = buttonX.get()) x->SetActive(!canDisable);
}

void UpdateVersionPanel::OnClickNewVersion() { StoreLink::Open(storeUrl); }

void UpdateVersionPanel::OnHide() {
    // Without this test a second tap during the closing would pop another view's entry off the UI
    // stack.
    if (hiding()) return;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear({.delay = 0.4f, .destroy = true});
}

engine::Template UpdateVersionPanel::Template() {
    return [](engine::GameObject* parent) {
        using B = HubPopupBuild;
        auto* root = B::PopupRoot(parent, "UpdateVersionPanel");
        auto* panel = root->AddComponent<UpdateVersionPanel>();
        panel->popUpClip = "popup";
        auto* frame = B::Frame(root, "Frame", {860, 700});
        B::Label(frame, "Title", B::Loc("update_title", "A new version!"), {0, 250}, {780, 100}, 56);
        B::Label(frame, "Message", B::Loc("update_message", "Update the game to get the newest restaurants."),
                                 {0, 60}, {760, 180}, 40);
        B::Button(frame, "UpdateBtn", "btn_green", {0, -200}, {420, 130}, B::Loc("update_button", "Update"),
                  B::Call(panel, &UpdateVersionPanel::OnClickNewVersion));
        panel->buttonX = B::Button(frame, "CloseBtn", "btn_close", {380, 300}, {100, 100}, "", B::Call(panel, &UpdateVersionPanel::OnHide))
                             ->gameObject();
        return root;
    };
}

}  // namespace jambry
