/*
 * Builds a popup in which a consent toggle unlocks a link button, and sees the popup through from
 * appearing to being destroyed. The template lays out the parts and wires the toggle and three
 * buttons to the panel's handlers. Start enters the panel in the UI controller, and OnHide takes
 * that entry out again. Both links are read from the fields at the click, so a value changed after
 * the build still takes effect.
 */
#include "rewards/popups/SubcribePanelController.h"

#include "core/UIController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "platform/Device.h"
#include "platform/Services.h"
#include "rewards/RewardPopupBuild.h"

namespace jambry {

void SubcribePanelController::Start() {
    if (auto* ui = UIController::Instance()) {
        ui->SetUISubscribe(this);
        registered_ = true;
    }
    ShowWithAppear();
}

void SubcribePanelController::OnClickConfirm(bool state) {
    if (auto* b = openLinkBtn.get()) b->interactable = state;
}

void SubcribePanelController::OnClickSubcribeLink() { platform::Services::device().OpenLink(subUrl); }

void SubcribePanelController::OnClickPolicy() { platform::Services::device().OpenLink(policyUrl); }

// The closing_ flag makes a second call, such as a double tap on the close button during the
// delayed hide, do nothing.
void SubcribePanelController::OnHide() {
    if (closing_) return;
    closing_ = true;
    HideAfterDisappear({.delay = 0.4f, .destroy = true});
    // A panel whose Start found no UI controller made no entry, so it must not remove one here.
    if (registered_)
        if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::SubscribePanel);
    registered_ = false;
}

engine::Template SubcribePanelController::Template() {
    return [](engine::GameObject* parent) {
        using B = RewardPopupBuild;
        auto* root = B::Root(parent, "SubscribePanel");
        auto* panel = root->AddComponent<SubcribePanelController>();
        auto* frame = B::Frame(root, {860, 860}, B::Loc("subscribe_title", "Kitchen news"));
        engine::UiBuild::AddImage(frame, "Bell", "subscribe_bell", {0, 180}, {180, 180})->raycastTarget = false;
        B::Label(frame, "Text", B::Loc("subscribe_text", "Get news of new restaurants and events by mail."), {0, 10}, {740, 120}, 38);
        auto* box = engine::UiBuild::AddImage(frame, "ConfirmToggle", "toggle_box", {-300, -110}, {70, 70});
        auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
        auto* check = engine::UiBuild::AddImage(box->gameObject(), "Check", "toggle_check", {0, 0}, {70, 70});
        check->raycastTarget = false;
        toggle->graphic = check;
        toggle->SetIsOnWithoutNotify(false);
        // The listener captures a checked Ref instead of the raw pointer, so a toggle change that
        // arrives after the panel is gone is ignored.
        engine::Ref<SubcribePanelController> ref(panel);
        toggle->onValueChanged.AddListener([ref](bool on) {
            if (auto* p = ref.get()) p->OnClickConfirm(on);
        });
        B::Label(frame, "ConfirmText", B::Loc("subscribe_confirm", "I agree to get mails."), {60, -110}, {560, 80}, 34);
        auto* open = B::Button(frame, "OpenLinkBtn", "btn_green", {0, -240}, {380, 120}, B::Loc("subscribe_open", "Subscribe"),
                               B::Call(panel, &SubcribePanelController::OnClickSubcribeLink));
        // Starts locked to match the toggle, which was set to off above without a notification;
        // OnClickConfirm then follows each change.
        open->interactable = false;
        panel->openLinkBtn = open;
        B::Button(frame, "PolicyBtn", "btn_blue", {0, -360}, {320, 80}, B::Loc("subscribe_policy", "Privacy policy"),
                  B::Call(panel, &SubcribePanelController::OnClickPolicy), 30);
        B::Button(frame, "CloseBtn", "btn_close", {380, 380}, {100, 100}, "", B::Call(panel, &SubcribePanelController::OnHide));
        return root;
    };
}

}  // namespace jambry
