/*
 * Runs one reusable message popup that Build creates inactive. Show sets the text, plays the
 * appearance and registers the popup with UIController; Hide pops it and plays the disappearance.
 * shown_ ties the two together, so a repeated Show or Hide leaves the back stack alone.
 */
#include "core/dialogs/ItemMessagePanel.h"

#include "core/AudioController.h"
#include "core/UIController.h"
#include "core/dialogs/DialogBuild.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

void ItemMessagePanel::Show(const std::string& message) {
    if (auto* t = itemMessage.get()) t->text = message;
    ShowWithAppear();
    if (auto* audio = AudioController::instance(); audio && !popUpClip.empty()) audio->PlaySfx(popUpClip);
    // A finished Hide leaves the frame inactive, so it has to be switched on again here.
    if (auto* p = messagePanel.get()) p->SetActive(true);
    // Pushed once while it shows, so one close pops it once.
    if (!shown_)
        if (auto* ui = UIController::Instance()) ui->SetUIItemMessage(this);
    shown_ = true;
}

void ItemMessagePanel::Hide() {
    if (!shown_) return;
    shown_ = false;
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    // The action runs 0.25 s later, when the frame may be gone, so it holds a weak reference.
    engine::Ref<engine::GameObject> panel = messagePanel;
    HideAfterDisappear({.delay = 0.25f, .realtime = true, .after = [panel] {
                            if (auto* p = panel.get()) p->SetActive(false);
                        }});
}

ItemMessagePanel* ItemMessagePanel::Build(engine::GameObject* parent) {
    using B = DialogBuild;
    auto* root = B::Root(parent, "ItemMessagePanel");
    auto* panel = root->AddComponent<ItemMessagePanel>();
    panel->popUpClip = "popup";
    auto* frame = B::Frame(root, {820, 520});
    panel->messagePanel = frame;
    panel->itemMessage = B::Label(frame, "Message", "", {0, 60}, {740, 220}, 42);
    B::Button(frame, "OkBtn", "btn_green", {0, -160}, {340, 120}, B::Loc("message_ok"), B::Call(panel, &ItemMessagePanel::Hide));
    root->SetActive(false);
    return panel;
}

}  // namespace jambry
