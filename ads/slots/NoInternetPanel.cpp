/*
 * Builds the connection warning and closes it in step with the UI stack. The template captures
 * nothing, so each call makes an independent popup whose OK button leads to OnHide.
 */
#include "ads/slots/NoInternetPanel.h"

#include "ads/AdsUi.h"
#include "engine/ui/UiBuild.h"
#include "core/UIController.h"
#include "engine/Animator.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace jambry {

void NoInternetPanel::Start() {
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Appear");
}

void NoInternetPanel::OnHide() {
    // The stack is popped before the hide steps begin, so it no longer waits on the animation.
    // Without a controller the pop is skipped and the panel still hides.
    if (auto* ui = UIController::Instance()) ui->PopUiOutStack();
    HideAfterDisappear(HideSteps{0.2f, true, true, {}});
}

engine::Template NoInternetPanel::Template() {
    return [](engine::GameObject* parent) {
        engine::GameObject* root = AdsUi::PopupRoot(parent, "NoInternetPanel");
        root->AddComponent<engine::Animator>("Popup");
        auto* panel = root->AddComponent<NoInternetPanel>();
        engine::UiBuild::AddImage(root, "Frame", "ads_popup_small", {0, 0}, {860, 560})->raycastTarget = false;
        engine::UiBuild::AddText(root, "Title", "No internet", {0, 170}, {760, 100}, 60);
        engine::UiBuild::AddText(root, "Message", "Check your connection and try again.", {0, 30}, {760, 120}, 38)->color = AdsUi::kInk;
        // Taken after the component is added, so the click handler can check that this panel still
        // exists.
        engine::Ref<NoInternetPanel> self(panel);
        engine::UiBuild::AddButton(root, "OkBtn", "ads_btn_green", {0, -170}, {320, 120}, "OK")->onClick.AddListener([self] {
            if (auto* p = self.get()) p->OnHide();
        });
        return root;
    };
}

}  // namespace jambry
