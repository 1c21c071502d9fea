/*
 * Builds a confirmation panel from code and runs the caller's log-out action when the player
 * confirms. Open creates the panel, attaches the action and registers the panel with the UI; both
 * buttons go through OnClickClose, which takes that entry out again.
 */
#include "core/account/LogOutController.h"

#include "core/UIController.h"
#include "core/dialogs/DialogBuild.h"
#include "engine/Animator.h"

namespace jambry {

using B = DialogBuild;

engine::Template LogOutController::Template() {
    return [](engine::GameObject* parent) {
        auto* root = B::Root(parent, "LogOutPanel");
        auto* panel = root->AddComponent<LogOutController>();
        auto* frame = B::Frame(root, {820, 560});
        B::Title(frame, {820, 560}, B::Loc("logout_title"));
        B::Label(frame, "Message", B::Loc("logout_message"), {0, 30}, {740, 160}, 36);
        B::Button(frame, "LogOutBtn", "btn_red", {-180, -180}, {320, 120}, B::Loc("settings_log_out"),
                  B::Call(panel, &LogOutController::OnClickLogOut));
        B::Button(frame, "CloseBtn", "btn_green", {180, -180}, {320, 120}, B::Loc("logout_keep"),
                  B::Call(panel, &LogOutController::OnClickClose));
        return root;
    };
}

LogOutController* LogOutController::Open(engine::GameObject* parent, std::function<void()> logOut) {
    auto* obj = engine::Instantiate(Template(), parent);
    auto* panel = obj ? obj->GetComponent<LogOutController>() : nullptr;
    if (!panel) return nullptr;
    panel->logOut = std::move(logOut);
    if (auto* ui = UIController::Instance()) ui->SetUILogOut(panel);
    return panel;
}

void LogOutController::OnEnable() {
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Appear", -1, 0.0f);
}

void LogOutController::OnClickLogOut() {
    // The action is moved out before closing, so a second click during the closing delay finds
    // none and the log-out runs once; the local copy also stays usable whatever the close does to
    // the panel.
    auto run = std::move(logOut);
    logOut = {};
    OnClickClose();
    if (run) run();
}

void LogOutController::OnClickClose() {
    // The panel's entry is removed just when the hide call returns true; on false nothing more is
    // changed here.
    if (!HideAfterDisappear({.delay = 0.2f, .realtime = false, .destroy = true})) return;
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::LogoutPanel);
}

}  // namespace jambry
