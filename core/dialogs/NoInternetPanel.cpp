#include "core/dialogs/NoInternetPanel.h"

#include "core/UIController.h"
#include "core/dialogs/DialogBuild.h"
#include "engine/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"

namespace jambry {

engine::Template NoInternetPanel::Template() {
    return [](engine::GameObject* parent) {
        auto* root = DialogBuild::Root(parent, "NoInternetPanel");
        auto* panel = root->AddComponent<NoInternetPanel>();
        auto* frame = DialogBuild::Frame(root, {820, 600});
        DialogBuild::Title(frame, {820, 600}, DialogBuild::Loc("no_internet_title"));
        engine::UiBuild::AddImage(frame, "Icon", "icon_no_internet", {0, 50}, {150, 150})->raycastTarget = false;
        DialogBuild::Label(frame, "Message", DialogBuild::Loc("no_internet_message"), {0, -90}, {740, 130}, 38);
        DialogBuild::Button(frame, "OkBtn", "btn_green", {0, -220}, {340, 120}, DialogBuild::Loc("message_ok"),
                            DialogBuild::Call(panel, &NoInternetPanel::OnClickClose));
        return root;
    };
}

NoInternetPanel* NoInternetPanel::Open(engine::GameObject* parent) {
    auto* obj = engine::Instantiate(Template(), parent);
    auto* panel = obj ? obj->GetComponent<NoInternetPanel>() : nullptr;
    if (!panel) return nullptr;
    if (auto* ui = UIController::Instance()) {
        // The registry pushes the kind even while back navigation is locked.
        ui->SetUINoInternet(panel);
        panel->pushed_ = true;
    }
    return panel;
}

void NoInternetPanel::Start() {
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Appear");
}

void NoInternetPanel::OnClickClose() {
    // Runs the disappear state and removes the notice 0.2 s later in real time (also at time
    // scale 0); a second press while it closes does nothing.
    if (!HideAfterDisappear({.delay = 0.2f, .realtime = true, .destroy = true})) return;
    if (!pushed_) return;
    pushed_ = false;
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::NoInternetPanel);
}

}  // namespace jambry
