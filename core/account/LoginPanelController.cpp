/*
 * Builds the sign-in popup, keeps its buttons in step with the account, and pays out the sign-in
 * reward. The template makes the widgets and stores references to those that Refresh switches on
 * or off, going by DatabaseController and the player's record. Both sign-in buttons go through
 * SignIn, whose answer arrives in a callback and leads back to Refresh. Claiming and closing both
 * end in HideAfterDisappear, and the back-stack entry pushed by Open is removed only when that
 * call accepts the close.
 */
#include "core/account/LoginPanelController.h"

#include "core/DataController.h"
#include "core/EnergyController.h"
#include "core/PopupLinks.h"
#include "core/UIController.h"
#include "core/account/DatabaseController.h"
#include "core/dialogs/DialogBuild.h"
#include "core/dialogs/NoInternetPanel.h"
#include "engine/Animator.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/Device.h"
#include "platform/Services.h"

namespace jambry {

using B = DialogBuild;

engine::Template LoginPanelController::Template() {
    return [](engine::GameObject* parent) {
        auto* root = B::Root(parent, "LoginPanel");
        auto* panel = root->AddComponent<LoginPanelController>();
        auto* frame = B::Frame(root, {880, 1000});
        B::Title(frame, {880, 1000}, B::Loc("login_title"));
        B::Button(frame, "CloseBtn", "btn_close", {390, 430}, {100, 100}, "", B::Call(panel, &LoginPanelController::OnClickClose));
        panel->status = B::Label(frame, "Status", "", {0, 240}, {780, 200}, 36);
        // Refresh shows or hides a whole button, so the fields keep each button's game object and
        // not the Button component. signinAppleIdBtn holds the guest button.
        panel->signinFacebookBtn = B::Button(frame, "SocialBtn", "btn_blue", {0, 40}, {640, 130}, B::Loc("login_social"),
                                             B::Call(panel, &LoginPanelController::OnClickSignInWithFacebook), 40)
                                       ->gameObject();
        panel->signinAppleIdBtn = B::Button(frame, "GuestBtn", "btn_green", {0, -120}, {640, 130}, B::Loc("login_guest"),
                                            B::Call(panel, &LoginPanelController::OnClickSignInAsGuest), 40)
                                      ->gameObject();
        panel->claimBtn = B::Button(frame, "ClaimBtn", "btn_green", {0, -330}, {640, 130}, B::Loc("login_claim"),
                                    B::Call(panel, &LoginPanelController::OnClickClaim), 40)
                              ->gameObject();
        return root;
    };
}

LoginPanelController* LoginPanelController::Open(engine::GameObject* parent) {
    auto* obj = engine::Instantiate(Template(), parent);
    auto* panel = obj ? obj->GetComponent<LoginPanelController>() : nullptr;
    if (!panel) return nullptr;
    // Pushed only once the panel exists, so a failed build leaves no entry on the back stack.
    if (auto* ui = UIController::Instance()) ui->PushUitoStack(UIType::LoginPanel);
    panel->Refresh();
    return panel;
}

void LoginPanelController::Start() {
    if (auto* a = gameObject()->GetComponent<engine::Animator>()) a->Play("Appear", -1, 0.0f);
    Refresh();
}

// Signed out with a back end shows the two sign-in buttons; signed in with hasClaimLoginReward at
// 0 shows only the claim button. With no DatabaseController all three are hidden and the line says
// there is no server.
void LoginPanelController::Refresh() {
    auto* db = DatabaseController::Instance.get();
    auto* dc = DataController::Instance.get();
    const bool server = db && db->HasBackend();
    const bool in = db && db->SignedIn();
    // Both providers are offered: the guest account is this device's own.
    if (auto* b = signinFacebookBtn.get()) b->SetActive(server && !in);
    if (auto* b = signinAppleIdBtn.get()) b->SetActive(server && !in);
    if (auto* b = claimBtn.get()) b->SetActive(in && !isClaimed && dc && dc->GetGameData().hasClaimLoginReward == 0);
    if (auto* t = status.get()) t->text = db ? db->AccountText() : B::Loc("account_no_server");
}

void LoginPanelController::SignIn(bool social) {
    auto* db = DatabaseController::Instance.get();
    if (!db) return;
    if (!platform::Services::device().isReachable()) {
        // The notice goes under this panel's parent, beside the panel, so it does not depend on
        // the panel staying open.
        NoInternetPanel::Open(gameObject()->parent());
        return;
    }
    // The answer can come after the panel was closed and destroyed; the reference then gives null
    // and the callback does nothing.
    engine::Ref<LoginPanelController> self(this);
    db->SignIn(social ? platform::CloudProvider::Social : platform::CloudProvider::Guest,
               [self](bool ok, std::string why) {
                   auto* p = self.get();
                   if (!p) return;
                   // Refresh writes the account text into status, so the failure reason has to be
                   // set after it or it would be overwritten.
                   p->Refresh();
                   if (!ok)
                       if (auto* t = p->status.get()) t->text = why;
               });
}

void LoginPanelController::OnClickSignInWithFacebook() { SignIn(true); }
void LoginPanelController::OnClickSignInAsGuest() { SignIn(false); }

void LoginPanelController::OnClickClaim() {
    auto* dc = DataController::Instance.get();
    auto* db = DatabaseController::Instance.get();
    // Once per panel, and once per player: only a signed-in player who has not had it yet.
    if (isClaimed || !dc || !db || !db->SignedIn() || dc->GetGameData().hasClaimLoginReward != 0) return;
    // Both marks are set before paying, and SaveData follows the rubies and the energy, so mark
    // and reward go into the same save. A player with 120 rubies is left with 170.
    isClaimed = true;
    dc->GetGameData().hasClaimLoginReward = 1;
    dc->SetRuby(dc->Ruby() + 50);
    if (PopupLinks::logResourceEarn) PopupLinks::logResourceEarn(dc->GetMaxPassedLevelToInt(), "ruby", "login", 50);
    dc->AddUnlimitedEnergy(30);
    dc->SaveData(false);
    if (PopupLinks::increaseGem) PopupLinks::increaseGem({0, 0, -1}, 50);
    if (auto* energy = engine::FindObjectOfType<EnergyController>()) energy->PlayUnlimitedEnergyEffect();
    // Closing takes the panel's own stack entry with it (left behind, it would hold the back key).
    if (HideAfterDisappear({.delay = 0.2f, .realtime = false, .destroy = true}))
        if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::LoginPanel);
    if (PopupLinks::logEventEarn) PopupLinks::logEventEarn(50, "ruby", "reward");
}

void LoginPanelController::OnClickClose() {
    // The entry is removed only by the call that started the close, so a second press does not
    // remove it again.
    if (!HideAfterDisappear({.delay = 0.2f, .realtime = false, .destroy = true})) return;
    if (auto* ui = UIController::Instance()) ui->RemoveEntry(UIType::LoginPanel);
}

}  // namespace jambry
